// The process benchmarks: each figure of Tessera against a floor built in the same
// project with the same flags, measured in one run and interleaved (floor and
// Tessera alternately), so that the load of the machine weighs on both alike.
// Prints one row per figure: name, Tessera, floor, ratio (medians).
//
//   bench_ratios [--runs N] [--instructions]
//
// --instructions adds the instructions of one run of each program under callgrind,
// a figure that the machine's load does not move.

#include "Configuration.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Command
{
    std::string name;
    std::vector<std::string> argv;
};

struct Sample
{
    double ms = 0;
    double maxRssMb = 0;
    int status = -1;
};

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs the command with its output thrown away; the wall time and peak memory of the child.
Sample run(const std::vector<std::string> &argv)
{
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Sample s;
    const double start = now();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "bench_ratios: cannot start %s\n", args[0]);
        std::exit(2);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    s.ms = now() - start;
    s.maxRssMb = usage.ru_maxrss / 1024.0;
    s.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    posix_spawn_file_actions_destroy(&actions);
    return s;
}

// The instructions that callgrind counts for one run of the command.
double instructions(const std::vector<std::string> &argv)
{
    std::string line = "valgrind --tool=callgrind --callgrind-out-file=/dev/null";
    for (const std::string &a : argv)
        line += " '" + a + "'";
    line += " 2>&1 >/dev/null | sed -n 's/.*Collected : *\\([0-9]*\\).*/\\1/p'";
    FILE *pipe = popen(line.c_str(), "r");
    double count = 0;
    if (pipe && std::fscanf(pipe, "%lf", &count) != 1)
        count = 0;
    if (pipe)
        pclose(pipe);
    return count;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void row(const std::string &figure, double tessera, double floor, const char *unit, int decimals = 1)
{
    std::printf("%s\t%.*f %s\t%.*f %s\t%.2fx\n", figure.c_str(), decimals, tessera, unit, decimals, floor, unit,
        floor > 0 ? tessera / floor : 0.0);
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 25;
    bool withInstructions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--instructions")
            withInstructions = true;
        else {
            std::fprintf(stderr, "usage: bench_ratios [--runs N] [--instructions]\n");
            return 2;
        }
    }

    // The window programs run offscreen, on a tool folder of their own.
    QTemporaryDir tools;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("TESSERA_PROFILE", qPrintable(tools.path()), 1);
    setenv("HOME", qPrintable(tools.path()), 1);

    const std::string cli = TESSERA_CLI;
    // `--version` where the command-line program has it, else `--help`.
    std::string versionArg = "--version";
    if (run({cli, versionArg}).status != 0)
        versionArg = "--help";

    std::map<int, std::string> configurations;
    for (int count : {0, 50, 250}) {
        const QString folder = QDir(tools.path()).filePath(QStringLiteral("PROJECTS/Bench %1").arg(count));
        BenchFiles::writeConfiguration(folder, count);
        configurations[count] = folder.toStdString();
        if (run({cli, "validate", configurations[count]}).status != 0)
            std::fprintf(stderr, "bench_ratios: the configuration of %d variables does not pass validate\n", count);
    }

    const std::vector<Command> commands = {
        {"window", {TESSERA_START}},
        {"floor-window", {FLOOR_WINDOW}},
        {"version", {cli, versionArg}},
        {"floor-core", {FLOOR_CORE}},
        {"compile 0", {cli, "compile", configurations[0]}},
        {"compile 50", {cli, "compile", configurations[50]}},
        {"compile 250", {cli, "compile", configurations[250]}},
        {"validate 0", {cli, "validate", configurations[0]}},
        {"validate 50", {cli, "validate", configurations[50]}},
        {"validate 250", {cli, "validate", configurations[250]}},
    };

    // One warm-up run each (disk cache, fonts), then the runs, the order turned
    // round every other time so that no program always follows the same one.
    std::map<std::string, std::vector<Sample>> samples;
    for (const Command &c : commands)
        if (const Sample s = run(c.argv); s.status != 0)
            std::fprintf(stderr, "bench_ratios: %s ended with status %d\n", c.name.c_str(), s.status);
    for (int r = 0; r < runs; ++r) {
        for (size_t i = 0; i < commands.size(); ++i) {
            const Command &c = commands[r % 2 ? commands.size() - 1 - i : i];
            samples[c.name].push_back(run(c.argv));
        }
    }
    const auto ms = [&](const std::string &name) {
        std::vector<double> v;
        for (const Sample &s : samples[name])
            v.push_back(s.ms);
        return median(v);
    };
    const auto mb = [&](const std::string &name) {
        std::vector<double> v;
        for (const Sample &s : samples[name])
            v.push_back(s.maxRssMb);
        return median(v);
    };

    const std::string version = "tessera-cli " + versionArg;
    row("start to first paint (offscreen) vs empty QMainWindow", ms("window"), ms("floor-window"), "ms");
    row("peak memory of that start vs empty QMainWindow", mb("window"), mb("floor-window"), "MB");
    row(version + " vs bare QCoreApplication", ms("version"), ms("floor-core"), "ms");
    row("peak memory of " + version + " vs bare QCoreApplication", mb("version"), mb("floor-core"), "MB");
    for (const char *verb : {"compile", "validate"})
        for (int count : {0, 50, 250}) {
            const std::string name = std::string(verb) + " " + std::to_string(count);
            row("tessera-cli " + name + " variables vs " + version, ms(name), ms("version"), "ms");
        }
    for (const char *verb : {"compile", "validate"}) {
        const std::string name = std::string(verb) + " 250";
        row("tessera-cli " + name + " variables vs bare QCoreApplication", ms(name), ms("floor-core"), "ms");
    }

    if (withInstructions) {
        std::map<std::string, double> counts;
        for (const Command &c : commands)
            counts[c.name] = instructions(c.argv) / 1e6;
        row("instructions: start to first paint vs empty QMainWindow", counts["window"], counts["floor-window"], "M",
            0);
        row("instructions: " + version + " vs bare QCoreApplication", counts["version"], counts["floor-core"], "M", 0);
        row("instructions: compile 250 variables vs " + version, counts["compile 250"], counts["version"], "M", 0);
        row("instructions: validate 250 variables vs " + version, counts["validate 250"], counts["version"], "M", 0);
    }
    return 0;
}

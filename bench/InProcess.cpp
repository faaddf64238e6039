// The benchmarks that run inside one process: the variable editor showing a full
// list against an empty one, and loading a full language file against building
// the built-in table. Floor and Tessera alternate, many runs, medians; one row per
// figure: name, Tessera, floor, ratio.
//
//   bench_inprocess [--runs N]

#include "Configuration.h"

#include "core/common/LinkOpener.h"
#include "core/common/Ports.h"
#include "core/common/ProcessLauncher.h"
#include "core/lang/LangTable.h"
#include "core/opcua/VariableTable.h"
#include "core/options/HttpGet.h"
#include "core/state/AppState.h"
#include "core/update/EchoClient.h"
#include "gui/opcua/TFOPC_UA_Server_Access.h"
#include "gui/widgets/WidgetPrompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The editor never reaches these.
class NoLinks : public LinkOpener
{
public:
    // Every call does nothing.
    void openLink(const QUrl &) override {}
};
class NoHttp : public HttpGet
{
public:
    // Every request fails at once with this error text and leaves the output untouched.
    bool get(const QUrl &, int, QByteArray *, QString *error) override
    {
        *error = QStringLiteral("no network in the benchmark");
        return false;
    }
};
class NoEcho : public EchoClient
{
public:
    bool echo(const QString &, const QByteArray &, quint16, int, Reply *, QString *error) override
    {
        *error = QStringLiteral("no network in the benchmark");
        return false;
    }
};

// Takes a copy, so sorting does not reorder the caller's samples. An odd count gives the middle
// value; an even count gives the mean of the two middle values, so {1, 3, 4, 9} gives 3.5.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Milliseconds of one call of `what`.
double timed(const std::function<void()> &what)
{
    QElapsedTimer timer;
    timer.start();
    what();
    // Nanoseconds divided by 1e6 give milliseconds with a fraction, so 1,250,000 ns gives 1.25 ms.
    return timer.nsecsElapsed() / 1e6;
}

void row(const std::string &figure, const std::vector<double> &tessera, const std::vector<double> &floor)
{
    const double t = median(tessera);
    const double f = median(floor);
    // The ratio is Tessera over floor, so 12.00 ms against 4.00 ms prints 3.00x. A floor of zero
    // prints 0.00x instead of dividing.
    std::printf("%s\t%.2f ms\t%.2f ms\t%.2fx\n", figure.c_str(), t, f, f > 0 ? t / f : 0.0);
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is built, because the platform plugin is chosen at construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 25;
    for (int i = 1; i < argc; ++i) {
        // A value that is missing, non-numeric (atoi gives 0) or below 1 becomes 1.
        if (std::string(argv[i]) == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
    }

    // The temporary folder is the tool folder that AppState starts on. If start-up fails, the
    // program ends with status 1.
    QTemporaryDir tools;
    AppState state;
    if (!state.startUp(tools.path()))
        return 1;
    // Writes "Bench 0" and "Bench 250" under the projects folder, the same names that show
    // activates.
    for (int count : {0, 250})
        BenchFiles::writeConfiguration(
            QDir(state.Projects_Folder).filePath(QStringLiteral("Bench %1").arg(count)), count);

    WidgetPrompts prompts;
    ProcessLauncher launcher;
    NoLinks links;
    NoHttp http;
    NoEcho echo;
    Ports ports{prompts, launcher, links, http, echo};

    // The editor: every showing reads the list again, lays out and paints the visible rows.
    TFOPC_UA_Server_Access editor(state, ports);
    // Switches the configuration outside the timed part. grab renders the widget into a pixmap, so
    // layout and painting fall inside the measured call.
    const auto show = [&](int count) {
        state.activateConfiguration(QStringLiteral("Bench %1").arg(count));
        return timed([&] {
            editor.show();
            editor.grab();
        });
    };
    std::vector<double> full, empty;
    // The warm-up showings are not recorded.
    for (int count : {0, 250}) { // warm-up
        show(count);
        editor.hide();
    }
    for (int r = 0; r < runs; ++r) {
        // Even runs show 0 then 250, and odd runs show 250 then 0, so neither list always follows
        // the other.
        for (int count : r % 2 ? std::vector<int>{250, 0} : std::vector<int>{0, 250}) {
            (count ? full : empty).push_back(show(count));
            editor.hide();
        }
    }
    // An empty cell at row 250, column 5 is only reported on stderr; the figures are still
    // printed.
    if (editor.table().text(250, 5).isEmpty())
        std::fprintf(stderr, "bench_inprocess: the editor did not show 250 variables\n");
    row("variable editor showing 250 variables vs 0", full, empty);

    // A language file naming all 4,200 entries.
    QString content;
    // U+00B6 (pilcrow) encloses each text, giving lines such as "STR3 = ¶Text number 3 of the
    // bench language¶", each ending in CRLF.
    const QChar pilcrow(0x00B6);
    for (int k = 0; k < LangTable::Lang_Table_Count; ++k)
        content += QStringLiteral("STR%1 = %2Text number %1 of the bench language%2\r\n").arg(k).arg(pilcrow);
    const QString file = QDir(state.Language_Folder).filePath(QStringLiteral("Bench.lng"));
    BenchFiles::writeFile(file, content.toUtf8());
    std::vector<double> withFile, builtIn;
    // Fresh tables are built in every run, so no run reuses a loaded table. builtIn times the
    // default build alone; withFile times the same build plus the file, so the ratio shows the
    // file's cost.
    for (int r = 0; r < runs; ++r) {
        LangTable table;
        builtIn.push_back(timed([&] { table.Build_Default_Table(); }));
        LangTable loaded;
        withFile.push_back(timed([&] {
            loaded.Build_Default_Table();
            loaded.Apply_Language_File(file);
        }));
        // Entry 4199 must hold the file's text without the pilcrows.
        if (loaded.text(4199) != QStringLiteral("Text number 4199 of the bench language"))
            std::fprintf(stderr, "bench_inprocess: the language file was not applied\n");
    }
    row("built-in table + full language file (4,200 entries) vs built-in table", withFile, builtIn);
    return 0;
}

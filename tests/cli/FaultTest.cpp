// What the commands do when the disk is full, the file-size limit is reached, the
// process is killed between two steps, or the input is no file at all.
#include "core/image/BankCompiler.h"
#include "support/CliRun.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Cli = QStringLiteral(TESSERA_CLI_PATH);

QString exampleFolder()
{
    return QDir::cleanPath(QStringLiteral(TESSERA_TEST_DATA "/../../image/data/example"));
}

// Every file below folder, by its path relative to it, with its content.
std::map<QString, QByteArray> snapshot(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        files[QDir(folder).relativeFilePath(p)] = TestFolders::readFile(p);
    }
    return files;
}

// A program folder with one configuration holding the example files, banks of an
// earlier compile (deliberately not what a compile gives now), a GSDML file, an
// updater file, an exported CSV and a CSV to import, each with content the
// command would replace.
struct Plant
{
    QString root; // the program folder
    QString conf() const { return root + QStringLiteral("/PROJECTS/Line"); }

    void make(const QString &at)
    {
        root = at;
        QDir().mkpath(conf() + QStringLiteral("/bin"));
        for (const char *f : {"ParGen.xml", "OPC_UA_Server.xml"})
            QFile::copy(exampleFolder() + u'/' + QLatin1String(f), conf() + u'/' + QLatin1String(f));
        write(QStringLiteral("PROJECTS/Line/bin/bank1.bin"), "old parameter bank");
        write(QStringLiteral("PROJECTS/Line/bin/bank2.bin"), "old variable bank");
        write(QStringLiteral("GSDML-V2.31-Korvell-GWX4410_L-20130109.xml"), "old GSDML file");
        write(QStringLiteral("Ethernet_Update.xml"), "old updater file");
        write(QStringLiteral("export.csv"), "old export");
        write(QStringLiteral("import.csv"), "Enable,Type,Position,Name\nY,Int16,0,imported\n");
    }
    void write(const QString &relative, const QByteArray &data) const
    {
        QFile f(root + u'/' + relative);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
};

// Each writer of the command line, with the file it would change. "ROOT" and
// "CONF" stand for the program folder and the configuration folder.
struct Writer
{
    const char *label;
    QStringList arguments;
};

std::vector<Writer> writers()
{
    const QString conf = QStringLiteral("ROOT/PROJECTS/Line");
    return {
        {"params", {QStringLiteral("params"), conf, QStringLiteral("PROFINET_NAME_STA=other-name")}},
        {"vars import", {QStringLiteral("vars"), QStringLiteral("import"), conf, QStringLiteral("ROOT/import.csv"),
                            QStringLiteral("--yes")}},
        {"compile", {QStringLiteral("compile"), conf}},
        {"gsdml", {QStringLiteral("gsdml"), conf, QStringLiteral("--user-part"), QStringLiteral("L"),
                      QStringLiteral("--date"), QStringLiteral("20130109"), QStringLiteral("--out"),
                      QStringLiteral("ROOT"), QStringLiteral("--yes")}},
        {"updater-xml", {QStringLiteral("updater-xml"), QStringLiteral("--exe-folder"), QStringLiteral("ROOT"),
                            QStringLiteral("--config"), conf, QStringLiteral("--ip"), QStringLiteral("127.0.0.1"),
                            QStringLiteral("--option"), QStringLiteral("0")}},
        {"vars export", {QStringLiteral("vars"), QStringLiteral("export"), conf, QStringLiteral("ROOT/export.csv")}},
    };
}

QStringList resolved(QStringList arguments, const QString &root)
{
    for (QString &a : arguments)
        a.replace(QLatin1String("ROOT"), root);
    return arguments;
}

bool mountNamespacesWork()
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    return !unshare.isEmpty()
           && runProgram(unshare, {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                                      QStringLiteral("sh"), QStringLiteral("-c"),
                                      QStringLiteral("mount -t tmpfs -o size=64k tmpfs /mnt")})
                      .exitCode
                  == 0;
}

// First, every writer works in a plain folder (so that the refusals below are
// caused by the fault alone).
TEST(FullDisk, EveryWriterWorksWithoutTheFault)
{
    TestFolders folders;
    for (const Writer &w : writers()) {
        Plant plant;
        plant.make(folders.path(QString::fromLatin1(w.label).replace(u' ', u'_')));
        const auto before = snapshot(plant.root);
        const CliRun r = runCli(resolved(w.arguments, plant.root));
        EXPECT_EQ(r.exitCode, 0) << w.label << ": " << r.err.toStdString();
        EXPECT_NE(snapshot(plant.root), before) << w.label << " changed nothing";
    }
}

// A tmpfs of 256 KiB filled to the last byte: every writer fails with exit 3, names
// the file and the system's reason, and leaves every file as it was, with no file
// of its own left behind.
TEST(FullDisk, EveryWriterKeepsTheOldFileAndSaysSo)
{
    if (!mountNamespacesWork())
        GTEST_SKIP() << "cannot make a mount namespace with a tmpfs here (needs root or user namespaces)";
    TestFolders folders;
    Plant source;
    source.make(folders.path(QStringLiteral("source")));
    const auto before = snapshot(source.root);
    const QString results = folders.path(QStringLiteral("after"));

    // One namespace per writer: mount, copy the plant in, fill, run, copy the result out.
    for (const Writer &w : writers()) {
        const QString mnt = folders.path(QStringLiteral("mnt"));
        QDir().mkpath(mnt);
        const QString out = results + u'/' + QString::fromLatin1(w.label).replace(u' ', u'_');
        QDir().mkpath(out);
        // sh -c SCRIPT OUT MNT SOURCE COMMAND...: mount, copy the plant in, fill the
        // disk, run, copy what is left out.
        QStringList script = {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
            QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("set -e; out=$0; mnt=$1; src=$2; shift 2;"
                           " mount -t tmpfs -o size=256k tmpfs \"$mnt\"; cp -a \"$src\"/. \"$mnt\"/;"
                           " dd if=/dev/zero of=\"$mnt/fill\" bs=4096 2>/dev/null || true;"
                           " dd if=/dev/zero of=\"$mnt/fill-last\" bs=1 2>/dev/null || true;"
                           " set +e; \"$@\" 2>\"$out/stderr\"; echo $? >\"$out/code\"; set -e;"
                           " rm -f \"$mnt/fill\" \"$mnt/fill-last\"; cp -a \"$mnt\"/. \"$out/files\"/"),
            out, mnt, source.root, Cli};
        script += resolved(w.arguments, mnt);
        QDir().mkpath(out + QStringLiteral("/files"));
        const CliRun r = runProgram(QStandardPaths::findExecutable(QStringLiteral("unshare")), script);
        ASSERT_EQ(r.exitCode, 0) << w.label << ": " << r.err.toStdString();
        const QString code = QString::fromUtf8(TestFolders::readFile(out + QStringLiteral("/code"))).trimmed();
        const QString err = QString::fromUtf8(TestFolders::readFile(out + QStringLiteral("/stderr")));
        EXPECT_EQ(code, QStringLiteral("3")) << w.label << ": " << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String("No space left on device"))) << w.label << ": " << err.toStdString();
        EXPECT_EQ(snapshot(out + QStringLiteral("/files")), before) << w.label << ": " << err.toStdString();
    }
}

// The same under a file-size limit of 0 (ulimit -f 0): the write fails, the
// process is not killed by the signal, and every file stays as it was.
TEST(FileSizeLimit, EveryWriterKeepsTheOldFileAndSaysSo)
{
    TestFolders folders;
    for (const Writer &w : writers()) {
        Plant plant;
        plant.make(folders.path(QString::fromLatin1(w.label).replace(u' ', u'_')));
        const auto before = snapshot(plant.root);
        QStringList arguments = {
            QStringLiteral("-c"), QStringLiteral("ulimit -f 0; exec \"$@\""), QStringLiteral("sh"), Cli};
        arguments += resolved(w.arguments, plant.root);
        const CliRun r = runProgram(QStringLiteral("/bin/sh"), arguments);
        EXPECT_EQ(r.exitCode, 3) << w.label << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("File too large"))) << w.label << ": " << r.err.toStdString();
        EXPECT_EQ(snapshot(plant.root), before) << w.label;
    }
}

// Each input given as a pipe, an endless device, a folder or a link loop: refused
// at once (exit 3) with the file's name, never read for ever, never taken as "no
// file".
TEST(BadInput, EveryInputRefusesWhatIsNoRegularFile)
{
    TestFolders folders;
    Plant plant;
    plant.make(folders.path(QStringLiteral("plant")));
    const QString conf = plant.conf();
    const QString fifo = folders.path(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString loop = folders.path(QStringLiteral("loop"));
    ASSERT_EQ(::symlink("loop", QFile::encodeName(loop).constData()), 0);

    struct Kind
    {
        const char *label;
        QString path;
        const char *says;
    } kinds[] = {
        {"a pipe", fifo, "it is a pipe"},
        {"/dev/zero", QStringLiteral("/dev/zero"), "it is a device"},
        {"a folder", folders.path(QStringLiteral("plant/PROJECTS")), "it is a folder"},
        {"a link loop", loop, "Too many levels of symbolic links"},
    };
    const auto asProjectFile = [&](const char *name, const QString &target) {
        const QString p = conf + u'/' + QLatin1String(name);
        QFile::remove(p);
        EXPECT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(p).constData()), 0);
        return p;
    };
    for (const Kind &k : kinds) {
        struct Use
        {
            const char *label;
            QStringList arguments;
            QString named; // the file the error names
        };
        const QString parGen = conf + QStringLiteral("/ParGen.xml");
        const QString variables = conf + QStringLiteral("/OPC_UA_Server.xml");
        const QByteArray keptParGen = TestFolders::readFile(parGen);
        const QByteArray keptVariables = TestFolders::readFile(variables);
        std::vector<Use> uses = {
            {"inspect", {QStringLiteral("inspect"), k.path}, k.path},
            {"vars import", {QStringLiteral("vars"), QStringLiteral("import"), conf, k.path, QStringLiteral("--yes")},
                k.path},
        };
        for (const Use &u : uses) {
            QElapsedTimer timer;
            timer.start();
            const CliRun r = runCli(u.arguments);
            EXPECT_LT(timer.elapsed(), 5000) << k.label << ", " << u.label;
            EXPECT_EQ(r.exitCode, 3) << k.label << ", " << u.label << ": " << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(u.named + QStringLiteral(": ")) && r.err.contains(QLatin1String(k.says)))
                << k.label << ", " << u.label << ": " << r.err.toStdString();
        }
        // The project files themselves replaced by such a thing (a link to it).
        for (const char *command : {"params", "vars", "compile", "validate"}) {
            for (const char *file : {"ParGen.xml", "OPC_UA_Server.xml"}) {
                if (QLatin1String(command) == QLatin1String("params")
                    && QLatin1String(file) != QLatin1String("ParGen.xml"))
                    continue;
                if (QLatin1String(command) == QLatin1String("vars")
                    && QLatin1String(file) != QLatin1String("OPC_UA_Server.xml"))
                    continue;
                QFile::remove(parGen);
                QFile::remove(variables);
                plant.write(QStringLiteral("PROJECTS/Line/ParGen.xml"), keptParGen);
                plant.write(QStringLiteral("PROJECTS/Line/OPC_UA_Server.xml"), keptVariables);
                const QString p = asProjectFile(file, k.path == loop ? conf + u'/' + QLatin1String(file) : k.path);
                QElapsedTimer timer;
                timer.start();
                const CliRun r = runCli({QLatin1String(command), conf});
                EXPECT_LT(timer.elapsed(), 5000) << k.label << ", " << command << ", " << file;
                EXPECT_EQ(r.exitCode, 3) << k.label << ", " << command << ", " << file << ": " << r.err.toStdString();
                EXPECT_TRUE(r.err.contains(p)) << k.label << ", " << command << ": " << r.err.toStdString();
            }
        }
        QFile::remove(parGen);
        QFile::remove(variables);
        plant.write(QStringLiteral("PROJECTS/Line/ParGen.xml"), keptParGen);
        plant.write(QStringLiteral("PROJECTS/Line/OPC_UA_Server.xml"), keptVariables);
    }
}

// The smaller refusals: a folder that cannot be made names itself and the reason;
// an argument that is not UTF-8; a language name that leads out of LANGUAGE; a
// GSDML user part with a path in it; a CSV header quoted only in part.
TEST(BadInput, SmallerRefusalsSayWhatIsWrong)
{
    TestFolders folders;
    const QString exe = folders.exeFolder();

    // PROJECTS is a file: the folder cannot be made.
    QDir(folders.path(QStringLiteral("PROJECTS"))).removeRecursively();
    folders.writeFile(QStringLiteral("PROJECTS"), "a file");
    CliRun r = runCli({QStringLiteral("new"), QStringLiteral("Line"), QStringLiteral("--exe-folder"), exe});
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    // The folder that cannot be made is named, with why.
    EXPECT_TRUE(r.err.contains(QDir::toNativeSeparators(folders.path(QStringLiteral("PROJECTS")))))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("a file of that name is in the way"))) << r.err.toStdString();
    QFile::remove(folders.path(QStringLiteral("PROJECTS")));
    QDir().mkpath(folders.path(QStringLiteral("PROJECTS")));

    // Not UTF-8: refused, nothing made.
    r = runProgram(QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("exec \"$0\" new \"$(printf 'L\\377')\" --exe-folder \"$1\""), Cli, exe});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("not valid UTF-8"))) << r.err.toStdString();
    EXPECT_TRUE(QDir(folders.path(QStringLiteral("PROJECTS"))).isEmpty());

    // A language outside LANGUAGE is not loaded: the table stays English.
    folders.writeFile(QStringLiteral("outside.lng"), "STR103 = \xC2\xB6"
                                                     "FROM OUTSIDE\xC2\xB6\n");
    for (const QString &name : {QStringLiteral("../outside"), folders.path(QStringLiteral("outside"))}) {
        r = runCli(
            {QStringLiteral("lang-template"), QStringLiteral("--exe-folder"), exe, QStringLiteral("--language"), name});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QLatin1String("FROM OUTSIDE"))) << name.toStdString();
    }

    // A GSDML user part with a path: refused, nothing written outside.
    Plant plant;
    plant.make(folders.path(QStringLiteral("plant")));
    const QString out = folders.path(QStringLiteral("plant/out/deeper"));
    QDir().mkpath(out);
    for (const char *part : {"/../../x", "..", "a/b", "a\\b"}) {
        r = runCli({QStringLiteral("gsdml"), plant.conf(), QStringLiteral("--user-part"), QLatin1String(part),
            QStringLiteral("--out"), out, QStringLiteral("--yes")});
        EXPECT_EQ(r.exitCode, 2) << part << ": " << r.err.toStdString();
    }
    EXPECT_EQ(snapshot(folders.path(QStringLiteral("plant"))).size(), snapshot(plant.root).size());
    EXPECT_TRUE(QDir(out).isEmpty());

    // A 1 MB header: the error quotes a short piece of it.
    const QString csv = folders.writeFile(QStringLiteral("wide.csv"), QByteArray(1 << 20, 'h') + "\nY\n");
    r = runCli({QStringLiteral("vars"), QStringLiteral("import"), plant.conf(), csv, QStringLiteral("--yes")});
    EXPECT_EQ(r.exitCode, 1) << r.err.left(200).toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("unknown column"))) << r.err.left(200).toStdString();
    EXPECT_LT(r.err.size(), 400);
}

} // namespace

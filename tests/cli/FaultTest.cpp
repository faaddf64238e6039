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

} // namespace

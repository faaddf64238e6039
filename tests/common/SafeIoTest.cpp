// Bounded reading of outside files, the XML tree's depth limit, and saves that
// fail as a whole.
#include "core/common/InputFile.h"
#include "core/common/SafeFile.h"
#include "core/common/XmlTree.h"
#include "core/state/ToolSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void put(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// What is no regular file, or too large, is refused at once with the path and why.
TEST(InputFile, RefusesWhatIsNoRegularFileOrTooLarge)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString loop = dir.filePath(QStringLiteral("loop"));
    ASSERT_EQ(::symlink("loop", QFile::encodeName(loop).constData()), 0);
    const QString dangling = dir.filePath(QStringLiteral("dangling"));
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(dangling).constData()), 0);
    const QString exact = dir.filePath(QStringLiteral("exact"));
    put(exact, QByteArray(1000, 'x'));
    const QString over = dir.filePath(QStringLiteral("over"));
    put(over, QByteArray(1001, 'x'));
    const QString linked = dir.filePath(QStringLiteral("linked"));
    ASSERT_EQ(::symlink("exact", QFile::encodeName(linked).constData()), 0);

    const struct
    {
        QString path;
        bool missing;     // what inputFileState says
        const char *says; // empty: read
    } cases[] = {
        {fifo, false, "it is a pipe"},
        {QStringLiteral("/dev/zero"), false, "it is a device"},
        {dir.path(), false, "it is a folder"},
        {loop, false, "Too many levels of symbolic links"},
        {dangling, false, "No such file or directory"},
        {dir.filePath(QStringLiteral("absent")), true, "No such file or directory"},
        {over, false, "larger than 1,000 bytes"},
        {exact, false, ""},
        {linked, false, ""},
    };
    for (const auto &c : cases) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(inputFileState(c.path) == InputFile::State::Missing, c.missing) << c.path.toStdString();
        const Result<QByteArray> r = readInputFile(c.path, 1000);
        EXPECT_LT(timer.elapsed(), 2000) << c.path.toStdString();
        if (*c.says == 0) {
            ASSERT_TRUE(r.ok()) << r.error().toStdString();
            EXPECT_EQ(r->size(), 1000);
            continue;
        }
        ASSERT_FALSE(r.ok()) << c.path.toStdString();
        EXPECT_TRUE(r.error().startsWith(QDir::toNativeSeparators(c.path) + u':')) << r.error().toStdString();
        EXPECT_TRUE(r.error().contains(QLatin1String(c.says))) << r.error().toStdString();
    }
}

// A file whose size is not known beforehand (as in /proc) is still cut at the limit.
TEST(InputFile, AFileThatGrowsPastItsSizeIsCutAtTheLimit)
{
    const Result<QByteArray> r = readInputFile(QStringLiteral("/proc/self/maps"), 16);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().contains(QLatin1String("larger than 16 bytes"))) << r.error().toStdString();
}

QByteArray nested(int depth)
{
    return "<Par_Gen>" + QByteArray("<a>").repeated(depth - 1) + "x" + QByteArray("</a>").repeated(depth - 1)
           + "</Par_Gen>";
}

// 64 levels are read; one more is refused with a message, also in a file of
// 200,000 levels, quickly.
TEST(XmlTree, NestingIsLimitedTo64Levels)
{
    const XmlLoadResult deepest = parseXml(nested(XmlMaxDepth));
    EXPECT_TRUE(deepest.ok) << deepest.message.toStdString();

    const XmlLoadResult tooDeep = parseXml(nested(XmlMaxDepth + 1));
    EXPECT_FALSE(tooDeep.ok);
    EXPECT_TRUE(tooDeep.message.contains(QLatin1String("nested deeper than 64 levels")))
        << tooDeep.message.toStdString();
    EXPECT_EQ(tooDeep.line, 1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    put(path, nested(200000));
    QElapsedTimer timer;
    timer.start();
    const XmlLoadResult file = loadXmlFile(path);
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_FALSE(file.ok);
    EXPECT_TRUE(file.errorText(path).startsWith(path + QStringLiteral(": Elements are nested deeper than 64 levels")))
        << file.errorText(path).toStdString();
}

// A tree deeper than any stack is taken apart without recursion.
TEST(XmlTree, ADeepTreeIsDestroyedWithoutRecursion)
{
    auto root = std::make_unique<XmlNode>();
    XmlNode *at = root.get();
    for (int i = 0; i < 300000; ++i) {
        at->children.emplace_back();
        at = &at->children.back();
    }
    root.reset(); // a recursive destructor overflows the stack here
    SUCCEED();
}

// The file-size limit (ulimit -f) fails the save; the old file stays, whole.
TEST(SafeFile, AFileSizeLimitFailsTheSaveAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.xml"));
    const QString settings = dir.filePath(QStringLiteral("Tessera.xml"));
    put(plain, "old");
    put(settings, "old settings");

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 2;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const Result<void> r = saveFile(plain, "new content");
    const Result<void> settingsSaved = writeToolSettings(settings, ToolSettings());
    const Result<void> set = writeFileSet({dir.path(), QStringLiteral("journal"),
        {{QStringLiteral("a.bin"), "new a"}, {QStringLiteral("b.bin"), "new b"}}});
    ::setrlimit(RLIMIT_FSIZE, &saved);

    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().contains(plain)) << r.error().toStdString();
    EXPECT_TRUE(r.error().contains(QLatin1String("File too large"))) << r.error().toStdString();
    EXPECT_EQ(contentOf(plain), "old");
    ASSERT_FALSE(settingsSaved.ok());
    EXPECT_TRUE(settingsSaved.error().contains(settings)) << settingsSaved.error().toStdString();
    EXPECT_EQ(contentOf(settings), "old settings");
    EXPECT_FALSE(set.ok());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// The new content goes to another file that then takes the name: whoever has the
// old file open keeps reading the old content, whole.
TEST(SafeFile, TheNewContentIsWrittenAside)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    put(path, "old content");
    QFile reader(path);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    struct stat before
    {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);

    ASSERT_TRUE(saveFile(path, "new content, longer than the old").ok());
    struct stat after
    {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(reader.readAll(), "old content");
    EXPECT_EQ(contentOf(path), "new content, longer than the old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace

/*
 * Tests how the tool chooses its working folder and its shipped data folder, how failures to make
 * folders are reported, how shipped and user language files combine, and how the command-line
 * program and concurrent settings saves behave. Each test builds a throwaway folder tree with
 * TestFolders or QTemporaryDir, calls the code under test, and compares paths only after passing
 * the expected value through native(), because results come back cleaned and with native
 * separators. The CLI tests run the built program through runCli and check its exit code, its
 * output and the folders it leaves on disk.
 */
#include "core/state/ToolFolder.h"
#include "core/common/Folders.h"
#include "core/lang/LangTable.h"
#include "core/options/LanguageList.h"
#include "core/state/AppState.h"
#include "core/state/Configurations.h"
#include "core/state/ToolSettings.h"
#include "support/CliRun.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <thread>

namespace {

// Normalises an expected path to the form results are compared in: for example "a//b/../c" becomes
// "a/c", and on Windows the slashes also turn into backslashes.
QString native(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// Sets an environment variable for the life of the object.
struct ScopedEnv
{
    // Only the pointer is kept, so the name must outlive the object; string literals, as used
    // here, do.
    ScopedEnv(const char *name, const QString &value)
        : m_name(name)
    {
        qputenv(m_name, value.toLocal8Bit());
    }
    // The variable is removed, not restored, so any value it held before the object existed is
    // lost once the scope ends.
    ~ScopedEnv() { qunsetenv(m_name); }
    const char *m_name;
};

} // namespace

TEST(ToolFolder, ChoosesProfileThenPortableThenTheUsersFolder)
{
    TestFolders exe; // holds no marker yet
    QTemporaryDir appData, profile;
    // One row per situation: whether a marker file sits beside the program, the profile passed in,
    // and the folder and mode that choose must return.
    struct Case
    {
        const char *what;
        bool marker;
        bool readOnly;
        QString profile;
        QString folder;
        ToolFolder::Mode mode;
    };
    const Case cases[] = {
        {"no marker: the user's folder", false, false, {}, appData.path(), ToolFolder::Mode::Installed},
        {"marker: the program's folder", true, false, {}, exe.exeFolder(), ToolFolder::Mode::Portable},
        {"a profile beats the marker", true, false, profile.path(), profile.path(), ToolFolder::Mode::Profile},
        {"a profile that does not exist yet", false, false, profile.path() + QStringLiteral("/a/b"),
            profile.path() + QStringLiteral("/a/b"), ToolFolder::Mode::Profile},
        {"a marker as a folder does not count", false, false, {}, appData.path(), ToolFolder::Mode::Installed},
    };
    // Every row is checked against the same exe folder, so the rows do not depend on their order.
    for (const Case &c : cases) {
        const QString marker = exe.path(QLatin1String(ToolFolder::Portable_Marker));
        // Clear whatever the previous row left, whether a marker file or a marker folder; each
        // call simply fails when there is nothing to remove.
        QFile::remove(marker);
        QDir().rmdir(marker);
        // The "as a folder" row is picked out by its description and gets a directory with the
        // marker's name, so the check shows that only a file counts as the marker.
        if (c.marker)
            exe.writeFile(QLatin1String(ToolFolder::Portable_Marker), "");
        else if (QLatin1String(c.what).contains(QLatin1String("as a folder")))
            QDir().mkdir(marker);
        // The rows show the priority: a non-empty profile wins even when it does not exist yet,
        // then a marker file selects the program's folder, and otherwise the user's app-data
        // folder is used.
        const ToolFolder::Choice choice = ToolFolder::choose(c.profile, exe.exeFolder(), appData.path());
        EXPECT_EQ(choice.folder, native(c.folder)) << c.what;
        EXPECT_EQ(choice.mode, c.mode) << c.what;
    }
}

TEST(ToolFolder, DataFolderIsFoundBesideOrAboveTheProgram)
{
    TestFolders root;
    QDir().mkpath(root.path(QStringLiteral("usr/bin")));
    // With only usr/bin present there is no share/tessera beside or above the program, so the
    // result is empty.
    EXPECT_EQ(ToolFolder::dataFolder(root.path(QStringLiteral("usr/bin"))), QString());
    QDir().mkpath(root.path(QStringLiteral("usr/share/tessera")));
    // From usr/bin the lookup climbs to usr and finds share/tessera there.
    EXPECT_EQ(ToolFolder::dataFolder(root.path(QStringLiteral("usr/bin"))),
        native(root.path(QStringLiteral("usr/share/tessera"))));
    // One folder holding everything, as a Windows installation does.
    QDir().mkpath(root.path(QStringLiteral("app/share/tessera")));
    // Here share/tessera sits inside the program folder itself, so it is found without going up.
    EXPECT_EQ(ToolFolder::dataFolder(root.path(QStringLiteral("app"))),
        native(root.path(QStringLiteral("app/share/tessera"))));
}

TEST(Folders, MakesEveryMissingParentAndNamesWhatStandsInTheWay)
{
    TestFolders f;
    // All three levels are missing, so makeFolder has to create every parent.
    EXPECT_TRUE(makeFolder(f.path(QStringLiteral("a/b/c"))));
    EXPECT_TRUE(QDir(f.path(QStringLiteral("a/b/c"))).exists());
    EXPECT_TRUE(makeFolder(f.path(QStringLiteral("a/b/c")))); // already there

    f.writeFile(QStringLiteral("file"), "x");
    // A path that is a file, and a path below a file, must both fail.
    for (const QString &wanted : {f.path(QStringLiteral("file")), f.path(QStringLiteral("file/below"))}) {
        const Result<void> made = makeFolder(wanted);
        ASSERT_FALSE(made) << qPrintable(wanted);
        EXPECT_TRUE(made.error().startsWith(QStringLiteral("Cannot create the folder ") + native(wanted) + u':'))
            << qPrintable(made.error());
        // The message must carry a reason after the colon: it has to be longer than the same
        // message with an empty reason.
        EXPECT_GT(made.error().size(), (QStringLiteral("Cannot create the folder : ") + native(wanted)).size());
    }
    EXPECT_EQ(TestFolders::readFile(f.path(QStringLiteral("file"))), QByteArray("x")); // nothing lost
}

TEST(Folders, AToolFolderBlockedByAFileIsReportedAndTheStartGoesOn)
{
    TestFolders f;
    f.writeFile(QStringLiteral("tool"), "not a folder");
    f.writeFile(QStringLiteral("other/PROJECTS"), "a file where PROJECTS belongs");
    for (const QString &tool : {f.path(QStringLiteral("tool")), f.path(QStringLiteral("other"))}) {
        AppState state;
        // Both folders are blocked: the first because the tool folder is a file, the second
        // because its PROJECTS entry is a file.
        const Result<void> started = state.startUp(tool);
        ASSERT_FALSE(started) << qPrintable(tool);
        EXPECT_TRUE(started.error().contains(native(tool))) << qPrintable(started.error());
        // Entry 15 reading "New Configuration" shows that the language table was loaded despite
        // the failure.
        EXPECT_EQ(state.Lang_Table.text(15), QStringLiteral("New Configuration")); // language loaded all the same
    }
    // The other tool folders were still made.
    EXPECT_TRUE(QDir(f.path(QStringLiteral("other/LANGUAGE"))).exists());
    // A configuration cannot be created there, and it says why, not "name not valid".
    const Result<void> ready = prepareProjectsFolder(f.path(QStringLiteral("other/PROJECTS")));
    ASSERT_FALSE(ready);
    EXPECT_TRUE(ready.error().contains(native(f.path(QStringLiteral("other/PROJECTS"))))) << qPrintable(ready.error());
}

TEST(ShippedLanguages, TheUsersFileWinsAndTheListHasOneEntryPerName)
{
    TestFolders f;
    // Shipped files live under Data_Folder; the user's files sit directly under the test folder.
    f.state.Data_Folder = f.path(QStringLiteral("share/tessera"));
    f.writeFile(QStringLiteral("share/tessera/LANGUAGE/English.lng"), "STR15 = shipped English\r\n");
    f.writeFile(QStringLiteral("share/tessera/LANGUAGE/Deutsch.lng"), "STR15 = Neue Konfiguration\r\n");
    f.writeFile(QStringLiteral("share/tessera/LANGUAGE/DefaultFlag.bmp"), "BM");
    f.writeFile(QStringLiteral("LANGUAGE/Deutsch.lng"), "STR15 = eigene Konfiguration\r\n");
    f.writeFile(QStringLiteral("LANGUAGE/Italiano.lng"), "STR15 = Nuova\r\n");

    // The names come sorted, Deutsch is listed once although both folders hold it, and the .bmp
    // file is not counted as a language.
    EXPECT_EQ(LanguageList::languageFiles(f.state.languageFolders()),
        (QStringList{QStringLiteral("Deutsch.lng"), QStringLiteral("English.lng"), QStringLiteral("Italiano.lng")}));
    // Italiano has no flag of its own, so the shipped DefaultFlag.bmp from the second language
    // folder is returned.
    EXPECT_EQ(LanguageList::flagFiles(f.state.languageFolders(), QStringLiteral("Italiano")),
        QStringList{QDir(f.state.languageFolders().at(1)).filePath(QStringLiteral("DefaultFlag.bmp"))});

    const struct
    {
        QString asked, loaded, entry15;
    } cases[] = {
        {QStringLiteral("Deutsch"), QStringLiteral("Deutsch"), QStringLiteral("eigene Konfiguration")},
        {QStringLiteral("English"), QStringLiteral("English"), QStringLiteral("shipped English")},
        {QStringLiteral("Klingon"), QStringLiteral("English"), QStringLiteral("shipped English")},
    };
    for (const auto &c : cases) {
        LangTable table;
        QString name = c.asked;
        // name is passed by reference and holds what was actually loaded: Deutsch loads the user's
        // copy, and the unknown Klingon falls back to the shipped English.
        table.Load_Language(f.state.languageFolders(), name);
        EXPECT_EQ(name, c.loaded) << qPrintable(c.asked);
        EXPECT_EQ(table.text(15), c.entry15) << qPrintable(c.asked);
    }
}

TEST(ToolFolderCli, ProfileExeFolderAndTheEnvironmentNameTheFolder)
{
    QTemporaryDir dir;
    const QString byOption = dir.filePath(QStringLiteral("opt/deep"));
    const QString bySynonym = dir.filePath(QStringLiteral("synonym"));
    const QString byEnv = dir.filePath(QStringLiteral("env"));

    // --profile gets a folder whose parents do not exist yet; the run must create it along with
    // MASTER, LANGUAGE and the new configuration's bin folder.
    const CliRun a = runCli({QStringLiteral("new"), QStringLiteral("A"), QStringLiteral("--profile"), byOption});
    EXPECT_EQ(a.exitCode, 0) << qPrintable(a.err);
    EXPECT_TRUE(QDir(byOption + QStringLiteral("/PROJECTS/A/bin")).exists());
    for (const char *sub : {"MASTER", "LANGUAGE"})
        EXPECT_TRUE(QDir(byOption + u'/' + QLatin1String(sub)).exists()) << sub;

    // --exe-folder must act like --profile.
    const CliRun b = runCli({QStringLiteral("new"), QStringLiteral("B"), QStringLiteral("--exe-folder"), bySynonym});
    EXPECT_EQ(b.exitCode, 0) << qPrintable(b.err);
    EXPECT_TRUE(QDir(bySynonym + QStringLiteral("/PROJECTS/B")).exists());

    {
        // With no option given, TESSERA_PROFILE names the folder; the block ends the variable
        // before the test returns.
        ScopedEnv env("TESSERA_PROFILE", byEnv);
        const CliRun c = runCli({QStringLiteral("new"), QStringLiteral("C")});
        EXPECT_EQ(c.exitCode, 0) << qPrintable(c.err);
        // The program prints the new configuration's folder in native form.
        EXPECT_EQ(c.out.trimmed(), native(byEnv + QStringLiteral("/PROJECTS/C")));
    }
}

TEST(ToolFolderCli, AFolderThatCannotBeMadeIsAFileErrorNotABadName)
{
    TestFolders f;
    f.writeFile(QStringLiteral("blocked"), "a file");
    f.writeFile(QStringLiteral("tool/PROJECTS"), "a file");
    // In the first row the profile itself lies below a file; in the second the profile is usable
    // but its PROJECTS entry is a file, so the message must name that entry.
    const struct
    {
        QString profile, named;
    } cases[] = {
        {f.path(QStringLiteral("blocked/tool")), f.path(QStringLiteral("blocked/tool"))},
        {f.path(QStringLiteral("tool")), f.path(QStringLiteral("tool/PROJECTS"))},
    };
    for (const auto &c : cases) {
        const CliRun run =
            runCli({QStringLiteral("new"), QStringLiteral("Line A"), QStringLiteral("--profile"), c.profile});
        // Exit code 3 marks a file error; the message must not fall back to the invalid-name text.
        EXPECT_EQ(run.exitCode, 3) << qPrintable(c.profile);
        EXPECT_TRUE(run.err.contains(native(c.named))) << qPrintable(run.err);
        EXPECT_FALSE(run.err.contains(QStringLiteral("not valid"))) << qPrintable(run.err);
    }
}

TEST(BuildTree, ProgramFolderIsPortableAndShipsAnEnglishFileThatIsTheBuiltInTable)
{
    // TESSERA_CLI_PATH comes from the build and points at the built program, whose folder is
    // checked as it was built.
    const QString programFolder = QFileInfo(QStringLiteral(TESSERA_CLI_PATH)).absolutePath();
    EXPECT_TRUE(ToolFolder::isPortable(programFolder));
    const QString shipped = ToolFolder::dataFolder(programFolder);
    ASSERT_FALSE(shipped.isEmpty());

    LangTable english;
    english.Build_Default_Table();
    // Both the shipped LANGUAGE folder and the one beside the program must hold a flag and an
    // English.lng matching the built-in table.
    for (const QString &folder : {QDir(shipped).filePath(QStringLiteral("LANGUAGE")),
             QDir(programFolder).filePath(QStringLiteral("LANGUAGE"))}) {
        EXPECT_TRUE(QFileInfo(QDir(folder).filePath(QStringLiteral("DefaultFlag.bmp"))).isFile()) << qPrintable(folder);
        // Start from other texts, so that an entry the file misses shows.
        QString dashes;
        // Filling every entry with "¶-¶" first (for example "STR3 = ¶-¶") means an entry missing
        // from English.lng keeps that text and fails the comparison instead of passing by
        // accident.
        for (int k = 0; k < LangTable::Lang_Table_Count; ++k)
            dashes += QStringLiteral("STR%1 = \u00B6-\u00B6\n").arg(k);
        LangTable read;
        read.applyLanguageText(dashes);
        ASSERT_TRUE(read.Apply_Language_File(QDir(folder).filePath(QStringLiteral("English.lng"))))
            << qPrintable(folder);
        for (int k = 0; k < LangTable::Lang_Table_Count; ++k)
            ASSERT_EQ(read.text(k), english.text(k)) << "entry " << k << " of " << qPrintable(folder);
    }
}

TEST(ToolFolder, TwoProgramsSavingAtOnceLeaveOneWholeSettingsFile)
{
    TestFolders f;
    const QString file = f.path(QStringLiteral("Tessera.xml"));
    ToolSettings a, b;
    a.Conf_Name = QStringLiteral("Line A");
    // The longer name makes a file mixed from both writes differ from either clean result.
    b.Conf_Name = QStringLiteral("Line B with a longer name, so that a mixed file would show");
    b.enable_internet = true;
    // Each thread saves 200 times to make overlapping writes likely; the results are dropped and
    // only the final file is checked.
    const auto saveMany = [&file](const ToolSettings &s) {
        for (int i = 0; i < 200; ++i)
            static_cast<void>(writeToolSettings(file, s));
    };
    std::thread first(saveMany, a);
    std::thread second(saveMany, b);
    first.join();
    second.join();
    const QByteArray written = TestFolders::readFile(file);
    // The file must equal exactly one of the two serialised forms, never a blend of them.
    EXPECT_TRUE(written == toolSettingsXml(a) || written == toolSettingsXml(b)) << written.toStdString();
    // Nothing written aside is left behind.
    EXPECT_EQ(QDir(f.exeFolder()).entryList(QDir::Files), QStringList{QStringLiteral("Tessera.xml")});
}

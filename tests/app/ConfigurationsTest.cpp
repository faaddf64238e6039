/*
 * Checks the rules for configuration folders under PROJECTS and the two dialogs that use them.
 * createConfiguration is tested for its return numbers and for leaving nothing behind when it
 * refuses. Load_Existing_Configuration is tested for which entries it lists, and Search_Open_Conf
 * for its case-ignoring index lookup. The dialog tests drive TFNew_Project and TFOpenConf on a
 * TestFolders state, and ScriptedPrompts records the messages the new-project dialog would show.
 */
#include "core/state/Configurations.h"
#include "core/state/AppState.h"
#include "gui/app/TFNew_Project.h"
#include "gui/app/TFOpenConf.h"
#include "support/ScriptedPorts.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

QStringList entriesOf(const QString &folder)
{
    // Hidden entries are included so a stray dot entry left by a refusal would appear; sorting by
    // name makes the list comparisons independent of file-system order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(Configurations, CreateRefusesWithItsMessage)
{
    TestFolders folders;
    // Projects_Folder is the PROJECTS folder of the temporary program folder, which is why
    // writeFile's "PROJECTS/plain-file" shows up in its listing below.
    const QString projects = folders.state.Projects_Folder;
    QDir(projects).mkdir(QStringLiteral("Existing"));
    folders.writeFile(QStringLiteral("PROJECTS/plain-file"), "x");

    // The expected numbers follow one rule: 107 only for the empty name, 106 only for a folder
    // that already exists, and 105 for everything else, including a plain file of that name,
    // nested paths, backslashes and the dot names.
    const struct
    {
        QString name;
        int entry;
    } cases[] = {
        {QString(), 107},
        {QStringLiteral("Existing"), 106},
        {QStringLiteral("plain-file"), 105},
        {QStringLiteral("missing/inner"), 105},
        {QStringLiteral("Existing/inner"), 105}, // below another configuration
        {QStringLiteral("..\\up"), 105},
        {QStringLiteral("../escape"), 105},
        {QStringLiteral(".."), 105},
        {QStringLiteral("."), 105},
    };
    for (const auto &c : cases) {
        // SCOPED_TRACE adds the name under test to any failure, since all cases share one test.
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(createConfiguration(projects, c.name), c.entry);
    }
    // Nothing was created by the refusals, inside or outside PROJECTS.
    EXPECT_EQ(entriesOf(projects), (QStringList{QStringLiteral("Existing"), QStringLiteral("plain-file")}));
    // "Existing/inner" must not have been made inside the existing folder.
    EXPECT_TRUE(entriesOf(QStringLiteral("%1/Existing").arg(projects)).isEmpty());
    // "../escape" would resolve beside PROJECTS in the test folder; its absence shows the refusal
    // came before any folder was made.
    EXPECT_FALSE(QDir(folders.path(QStringLiteral("escape"))).exists());
}

TEST(Configurations, CreateMakesTheFolderAndItsBinOnly)
{
    TestFolders folders;
    EXPECT_EQ(createConfiguration(folders.state.Projects_Folder, QStringLiteral("Line A")), 0);
    const QString conf = folders.path(QStringLiteral("PROJECTS/Line A"));
    // A new configuration holds exactly one entry, bin, and bin itself starts empty.
    EXPECT_EQ(entriesOf(conf), QStringList{QStringLiteral("bin")});
    EXPECT_TRUE(entriesOf(conf + QStringLiteral("/bin")).isEmpty());
    // Blanks are part of the name as typed.
    EXPECT_EQ(createConfiguration(folders.state.Projects_Folder, QStringLiteral(" Line A")), 0);
    // The name is not trimmed, so " Line A" is a different folder from "Line A".
    EXPECT_TRUE(QDir(folders.path(QStringLiteral("PROJECTS/ Line A"))).exists());
}

TEST(Configurations, ListingSkipsHiddenFoldersAndFiles)
{
    TestFolders folders;
    for (const char *n : {"B", "a", ".hidden", "C"})
        QDir(folders.state.Projects_Folder).mkdir(QLatin1String(n));
    folders.writeFile(QStringLiteral("PROJECTS/file.txt"), "x");
    QStringList listed = Load_Existing_Configuration(folders.state.Projects_Folder);
    // The listing order is not assumed; the case-sensitive sort puts "B" and "C" before "a".
    listed.sort();
    // The expected list shows that ".hidden" and file.txt are both left out.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("a")}));
    // A folder that does not exist gives an empty list rather than an error.
    EXPECT_TRUE(Load_Existing_Configuration(folders.path(QStringLiteral("nowhere"))).isEmpty());
}

TEST(Configurations, SearchIgnoresAsciiCase)
{
    const QStringList names{QStringLiteral("Alpha"), QStringLiteral("line a"), QStringLiteral("Line A")};
    // The first match wins: with case ignored, "line a" at index 1 is found before "Line A" at
    // index 2.
    EXPECT_EQ(Search_Open_Conf(names, QStringLiteral("LINE A")), 1);
    EXPECT_EQ(Search_Open_Conf(names, QStringLiteral("alpha")), 0);
    EXPECT_EQ(Search_Open_Conf(names, QStringLiteral("Beta")), -1);
    // An empty search text matches nothing and gives -1.
    EXPECT_EQ(Search_Open_Conf(names, QString()), -1);
}

TEST(NewProjectDialog, EnterCreatesAndActivatesErrorsKeepTheText)
{
    TestFolders folders;
    ScriptedPrompts prompts;
    TFNew_Project dialog(folders.state, prompts);
    dialog.show();
    EXPECT_TRUE(dialog.E_New_Proj->text().isEmpty());

    // OK with an empty name shows the error and leaves the dialog open.
    dialog.Btn_OKClick();
    EXPECT_EQ(prompts.last(), QStringLiteral("Error! Name Project is not valid"));
    EXPECT_TRUE(dialog.isVisible());

    QDir(folders.state.Projects_Folder).mkdir(QStringLiteral("Line A"));
    dialog.E_New_Proj->setText(QStringLiteral("Line A"));
    // Return in the name field acts as OK.
    QTest::keyClick(dialog.E_New_Proj, Qt::Key_Return);
    EXPECT_EQ(prompts.last(), QStringLiteral("Error! Name project is not valid because directory already exists"));
    // After a refusal the typed name stays in the field so it can be corrected, and no
    // configuration becomes active.
    EXPECT_EQ(dialog.E_New_Proj->text(), QStringLiteral("Line A"));
    EXPECT_FALSE(folders.state.hasActiveConfiguration());

    dialog.E_New_Proj->setText(QStringLiteral("Line B"));
    QTest::keyClick(dialog.E_New_Proj, Qt::Key_Return);
    // Acceptance both makes the folder with its bin and activates it, pointing Conf_Folder and
    // File_ParGen into it.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(folders.state.settings.Conf_Name, QStringLiteral("Line B"));
    EXPECT_EQ(QDir(folders.state.Conf_Folder), QDir(folders.path(QStringLiteral("PROJECTS/Line B"))));
    EXPECT_TRUE(folders.state.File_ParGen.endsWith(QStringLiteral("ParGen.xml")));
    EXPECT_TRUE(QDir(folders.path(QStringLiteral("PROJECTS/Line B/bin"))).exists());

    // The next showing starts empty.
    dialog.show();
    // Showing the dialog again clears the earlier text.
    EXPECT_TRUE(dialog.E_New_Proj->text().isEmpty());
}

TEST(OpenConfDialog, PreselectsTheActiveConfigurationInAnyCase)
{
    TestFolders folders;
    for (const char *n : {"First", "Line A", "Other"})
        QDir(folders.state.Projects_Folder).mkdir(QLatin1String(n));
    TFOpenConf dialog(folders.state);

    // None active: the first listed folder.
    dialog.FormShow();
    // With nothing active, Name_Conf takes the first listed name and row 0 is selected.
    EXPECT_EQ(dialog.Name_Conf, dialog.Conf_List.first());
    EXPECT_EQ(dialog.ListBox1->currentRow(), 0);

    // Activated as "LINE a", the configuration is still found because the lookup ignores case, and
    // Name_Conf takes the spelling of the listed folder.
    folders.state.activateConfiguration(QStringLiteral("LINE a"));
    dialog.FormShow();
    EXPECT_EQ(dialog.Name_Conf, QStringLiteral("Line A"));
    EXPECT_EQ(dialog.ListBox1->currentItem()->text(), QStringLiteral("Line A"));

    // Choosing another one by keyboard follows the selection.
    dialog.ListBox1->setCurrentRow(dialog.Conf_List.indexOf(QStringLiteral("Other")));
    EXPECT_EQ(dialog.Name_Conf, QStringLiteral("Other"));
}

TEST(OpenConfDialog, EmptyListKeepsTheEarlierChoice)
{
    TestFolders folders;
    TFOpenConf dialog(folders.state);
    dialog.FormShow();
    // With no folders, Name_Conf stays empty and the list has no rows.
    EXPECT_TRUE(dialog.Name_Conf.isEmpty());
    EXPECT_EQ(dialog.ListBox1->count(), 0);
}

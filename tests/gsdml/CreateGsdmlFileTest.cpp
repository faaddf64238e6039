/*
 * Checks Create_GSDML_File, which asks the scripted save prompt for a destination and writes the
 * GSDML document built from the configuration's parameter file into the folder the user picked.
 * Each Step builds a configuration "Line A" with a ParGen file and a second, existing folder
 * called "elsewhere". Each test scripts the prompt answers (saveAnswer, confirmAnswers) before
 * calling run. It then checks the outcome, the recorded save requests and shown messages, and the
 * files on disk. The failure test builds a standalone Step per case so that every case starts from
 * fresh folders.
 */
#include "GsdmlTestSupport.h"

#include "core/gsdml/GsdmlFile.h"
#include "support/ScriptedPorts.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

// The proposed name handed to Create_GSDML_File; the written file always carries exactly this
// name, whatever file name the user typed in the save prompt.
const QString Name = QStringLiteral("GSDML-V2.31-Korvell-GWX4410_A-20130109.xml");

// A configuration with its parameter file, and another folder to save into.
struct Step
{
    Step()
    {
        folders.makeConfiguration(QStringLiteral("Line A"));
        // The counts 100 and 20 and the station name line-a are read back later from the written
        // document.
        folders.writeFile(folders.state.File_ParGen, parGen("100", "20", "line-a"));
        other = folders.path(QStringLiteral("elsewhere"));
        // The folder is created on disk so the save answer can point into an existing folder
        // outside the configuration.
        QDir().mkpath(other);
    }

    // The path of the written file lands in written when a pointer is given; tests that only need
    // the outcome pass nothing.
    GsdmlOutcome run(QString *written = nullptr)
    {
        return Create_GSDML_File(folders.state, ports.prompts, Name, written);
    }

    TestFolders folders;
    ScriptedPorts ports;
    QString other;
};

// Joins the gtest fixture with Step so that test bodies reach run, ports and folders directly.
class CreateGsdmlFile
    : public ::testing::Test
    , public Step
{};

} // namespace

TEST_F(CreateGsdmlFile, OffersTheNameInTheConfigurationFolder)
{
    // No save answer is scripted, so the prompt counts as cancelled and nothing is written.
    EXPECT_EQ(run(), GsdmlOutcome::Cancelled);
    ASSERT_EQ(ports.prompts.saveRequests.size(), 1);
    const auto &request = ports.prompts.saveRequests.first();
    EXPECT_EQ(request.initialFolder, folders.state.Conf_Folder);
    EXPECT_EQ(request.filterName, QStringLiteral("PROFINET XML"));
    EXPECT_EQ(request.pattern, Name);
    EXPECT_EQ(request.proposedName, Name);
    EXPECT_TRUE(ports.prompts.shown.isEmpty());
    // Only ParGen.xml is present, which shows that the cancelled run left no GSDML file behind.
    EXPECT_EQ(QDir(folders.state.Conf_Folder).entryList({QStringLiteral("*.xml")}), QStringList{"ParGen.xml"});
}

TEST_F(CreateGsdmlFile, OnlyTheChosenFolderCounts)
{
    // The typed file name is ignored and only its folder is kept: "typed instead.xml" in elsewhere
    // yields elsewhere/Name in native separators.
    ports.prompts.saveAnswer = QDir(other).filePath(QStringLiteral("typed instead.xml"));
    QString written;
    EXPECT_EQ(run(&written), GsdmlOutcome::Written);
    EXPECT_EQ(written, QDir::toNativeSeparators(QDir(other).filePath(Name)));
    EXPECT_EQ(QDir(other).entryList(QDir::Files), QStringList{Name});
    EXPECT_TRUE(ports.prompts.shown.isEmpty());
    const XmlLoadResult parsed = loadXmlFile(written);
    ASSERT_TRUE(parsed.ok);
    // The DNS name read back equals the station name in the fixture's ParGen.
    EXPECT_EQ(gsdmlFacts(parsed.document).dnsCompatibleName, QStringLiteral("line-a"));
}

TEST_F(CreateGsdmlFile, AsksBeforeReplacingAFile)
{
    const QString target = folders.writeFile(QDir(other).filePath(Name), "old");
    ports.prompts.saveAnswer = target;
    // Both answers to the replace question: No gives Cancelled and keeps "old", Yes gives Written
    // and overwrites it; the question is language-table entry 1608.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        // Clearing between iterations makes shown hold only this run's prompts.
        ports.prompts.clear();
        ports.prompts.confirmAnswers = {yes};
        EXPECT_EQ(run(), yes ? GsdmlOutcome::Written : GsdmlOutcome::Cancelled);
        ASSERT_EQ(ports.prompts.shown.size(), 1);
        EXPECT_EQ(ports.prompts.shown.first().kind, ScriptedPrompts::Shown::Confirm);
        EXPECT_EQ(ports.prompts.shown.first().text, folders.state.tr(1608));
        EXPECT_EQ(TestFolders::readFile(target) == "old", !yes);
    }
}

// Each case breaks a different step; the run must return Failed, its last message must be a
// general error naming the offending path, and no file with Name may be left in other.
TEST_F(CreateGsdmlFile, FailureIsReportedAndLeavesNoFile)
{
    const struct
    {
        const char *what;
        std::function<void(Step &)> arrange;
        std::function<QString(Step &)> mentioned;
    } cases[] = {
        {"a folder stands where the file should go",
            [](Step &t) {
                QDir().mkpath(QDir(t.other).filePath(Name));
                // Answering the replace question with yes lets the run reach the write, which the
                // directory then blocks.
                t.ports.prompts.confirmAnswers = {true};
            },
            [](Step &t) { return QDir(t.other).filePath(Name); }},
        {"the parameter file is not well-formed",
            [](Step &t) { t.folders.writeFile(t.folders.state.File_ParGen, "<Par_Gen><PROFINET_NB_IN>"); },
            [](Step &t) { return t.folders.state.File_ParGen; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Step per case keeps one case's directory or broken file out of the next.
        Step t;
        t.ports.prompts.saveAnswer = QDir(t.other).filePath(Name);
        c.arrange(t);
        EXPECT_EQ(t.run(), GsdmlOutcome::Failed);
        ASSERT_FALSE(t.ports.prompts.shown.isEmpty());
        const auto &report = t.ports.prompts.shown.last();
        EXPECT_EQ(report.kind, ScriptedPrompts::Shown::GeneralError);
        EXPECT_TRUE(report.text.contains(c.mentioned(t))) << report.text.toStdString();
        // isFile rather than exists, because in the first case a directory still stands at that
        // path.
        EXPECT_FALSE(QFileInfo(QDir(t.other).filePath(Name)).isFile());
    }
}

/*
 * Drives the OPC UA variable editor dialog through a fixture that creates a configuration in
 * temporary folders and hands the form scripted ports, which record every prompt and return the
 * queued confirm answers. Tests write the variable list file and the ParGen file before calling
 * show, because showing the form loads both. They then act through buttons, drop-downs, mouse
 * clicks, keys and the clipboard, and check table cells, locks, prompts, focus and the file
 * written on OK. Hiding and showing again rebuilds the table and forgets the copied row, which
 * several tests use. Tests that send keys make the form the active window first, so the key events
 * reach the grid or its open editor.
 */
#include "VariableRows.h"

#include "gui/opcua/TFOPC_UA_Server_Access.h"
#include "gui/opcua/VariableGrid.h"
#include "gui/widgets/TitlePanel.h"
#include "support/ScriptedPorts.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

using C = VariableTable::Column;

// The form reads the area sizes from PROFINET_NB_IN and PROFINET_NB_OUT: here 100 input bytes and
// 20 output bytes, so output positions run from 0 to 19.
const QByteArray kParGen100In20Out =
    "<ParGen><PROFINET_NB_IN>100</PROFINET_NB_IN><PROFINET_NB_OUT>20</PROFINET_NB_OUT></ParGen>";

// Wraps row elements in the two enclosing elements and appends the trailing version comment,
// giving a list the form loads. Prepending an XML declaration, as one test does, makes the file
// one the form reports as unreadable.
QByteArray listFile(const QByteArray &rows)
{
    return "<OPC_UA_Server><OPC_UA_Server_Variables>" + rows
           + "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.003-->";
}

class Editor : public ::testing::Test
{
protected:
    // The configuration must exist before the form is built, since the form takes folders.state.
    // The form is not shown here, so each test can write its files first.
    void SetUp() override
    {
        folders.makeConfiguration("Line A");
        form = std::make_unique<TFOPC_UA_Server_Access>(folders.state, ports.ports);
    }
    VariableTable &table() { return form->table(); }
    QString listPath() const { return folders.state.File_OPC_UA_Server; }
    void writeList(const QByteArray &content) { folders.writeFile(listPath(), content); }
    void writeParGen(const QByteArray &content) { folders.writeFile(folders.state.File_ParGen, content); }
    // Hiding and showing rebuilds the table: locks set by earlier actions go, and a copied row is
    // no longer available to paste.
    void reopen()
    {
        form->hide();
        form->show();
    }
    // Only moves the current cell, without opening an editor, so that the buttons act on that row.
    void focus(int row, int col = C::ColName) { form->ASG->setCurrentIndex(table().modelIndex(row, col)); }
    // edit() opens the cell's delegate editor as a child of the grid. findChild returns nullptr
    // when the column has no drop-down, which callers assert against.
    QComboBox *openDropDown(int row, int col)
    {
        const QModelIndex index = table().modelIndex(row, col);
        form->ASG->setCurrentIndex(index);
        form->ASG->edit(index);
        return form->ASG->findChild<QComboBox *>();
    }
    // Sets the item and emits activated with its index, as a choice made with the mouse does.
    // findText gives -1 for a text not in the list.
    void choose(QComboBox *combo, const QString &item)
    {
        const int i = combo->findText(item);
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor goes
    }

    TestFolders folders;
    ScriptedPorts ports;
    // Declared after folders and ports, so it is destroyed first and never outlives the state and
    // ports it was built with.
    std::unique_ptr<TFOPC_UA_Server_Access> form;
};

TEST_F(Editor, IsLabelledFromTheLanguageTable)
{
    EXPECT_EQ(form->windowTitle(), "Definition of OPC UA Server Variables");
    EXPECT_EQ(form->P_Title->L_SW_Code->text(), "CFX4410");
    EXPECT_EQ(form->P_Title->L_SW_Desc->text(), "Definition of OPC UA Server Variables");
    const QPushButton *buttons[] = {
        form->Btn_OK, form->Btn_Cancel, form->Btn_DelRow, form->Btn_InsRow, form->Btn_CopyRow, form->Btn_PasteRow};
    const char *captions[] = {"OK", "Cancel", "Delete Row", "Insert Row", "Copy Row", "Paste Row"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(buttons[i]->text(), captions[i]);
        // The tooltips are language-table entries 1408 to 1413, in button order, and none may be
        // blank.
        EXPECT_EQ(buttons[i]->toolTip(), folders.state.tr(1408 + i));
        EXPECT_FALSE(buttons[i]->toolTip().trimmed().isEmpty());
    }
    const char *titles[] = {"N", "Enable", "Type", "Position", "Start Bit", "Length", "Name", "R/W", "Swap",
        "Swap Word", "Swap All", "Mnemonic"};
    const int widths[] = {40, 50, 120, 70, 70, 70, 200, 70, 70, 70, 70, 200};
    ASSERT_EQ(table().columnCount(), 12);
    // The grid always offers 250 rows, whether or not the list file has any.
    EXPECT_EQ(table().rowCount(), 250);
    for (int col = 0; col < 12; ++col) {
        EXPECT_EQ(table().headerData(col, Qt::Horizontal).toString(), titles[col]);
        // Columns 0 to 10 keep their set widths. The Mnemonic column only has to be at least as
        // wide as its set width.
        if (col < 11)
            EXPECT_EQ(form->ASG->columnWidth(col), widths[col]);
        else
            EXPECT_GE(form->ASG->columnWidth(col), widths[col]); // the last column fills the window
    }
    EXPECT_EQ(form->size(), QSize(1200, 337));
}

// A round trip: loading the sample file and pressing OK with no change must write back the same
// bytes, trailing version comment included.
TEST_F(Editor, ShowsTheFileAndWritesAnUnchangedListBackIdentically)
{
    const QByteArray original = TestFolders::readFile(QStringLiteral(TESSERA_TEST_DATA "/OPC_UA_Server.xml"));
    writeList(original);
    writeParGen("<ParGen><PROFINET_NB_IN>100</PROFINET_NB_IN><PROFINET_NB_OUT>50</PROFINET_NB_OUT></ParGen>");
    form->show();
    EXPECT_EQ(form->byteCounts().Max_Byte_In, 100);
    EXPECT_EQ(form->byteCounts().Max_Byte_Out, 50);
    // Row 6 holds the last variable of the sample file, and the row after it is left as an empty
    // row.
    EXPECT_EQ(table().text(6, C::ColType), "Double");
    EXPECT_EQ(rowValues(table(), 7), kEmptyRow);

    form->Btn_OK->click();
    // The last prompt's text is printed only if a prompt was shown unexpectedly.
    EXPECT_TRUE(ports.prompts.shown.isEmpty()) << ports.prompts.last().toStdString();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(TestFolders::readFile(listPath()), original);
}

// Row 1, a Byte at 99, fits in the 100 input bytes. Row 2, a Read/Write Byte at 20, is past output
// byte 19, so OK shows an error for row 2, leaves the file untouched and keeps the form open.
TEST_F(Editor, OkRefusesTheFirstBadPositionAndStaysOpen)
{
    writeParGen(kParGen100In20Out);
    const QByteArray list = listFile("<row Type=\"Byte\" Position=\"99\" ReadWrite=\"Read Only\"/>"
                                     "<row Type=\"Byte\" Position=\"20\" ReadWrite=\"Read/Write\"/>");
    writeList(list);
    form->show();
    form->Btn_OK->click();
    EXPECT_EQ(ports.prompts.texts(), QStringList{"Error row 2!! Position Must be Between 0 and 19"});
    EXPECT_EQ(ports.prompts.shown.first().kind, ScriptedPrompts::Shown::Error);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(TestFolders::readFile(listPath()), list);

    // The same variable disabled passes and is saved with its text.
    table().setChecked(2, C::ColEnable, false);
    // A disabled row is not range-checked, but its cells are still saved, Position 20 included.
    form->Btn_OK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(TestFolders::readFile(listPath()).contains("Enable=\"N\" Type=\"Byte\" Position=\"20\""));
}

// Both files are broken: the truncated ParGen gives the first error, the list the second, and each
// message starts with its file's path. The form then falls back to 1438 input bytes and an empty
// table.
TEST_F(Editor, AnUnreadableListIsReportedAndReplacedOnlyAfterYes)
{
    const QByteArray broken = "<?xml version=\"1.0\"?>" + listFile("<row Type=\"Byte\" Position=\"1\"/>");
    writeList(broken);
    writeParGen("<ParGen><PROFINET_NB_IN>100");
    form->show();
    ASSERT_EQ(ports.prompts.shown.size(), 2);
    EXPECT_EQ(ports.prompts.shown.at(0).kind, ScriptedPrompts::Shown::GeneralError);
    EXPECT_TRUE(ports.prompts.shown.at(0).text.startsWith(folders.state.File_ParGen));
    EXPECT_TRUE(ports.prompts.shown.at(1).text.startsWith(listPath()));
    EXPECT_EQ(form->byteCounts().Max_Byte_In, 1438);
    EXPECT_EQ(rowValues(table(), 1), kEmptyRow);

    fillRow(table(), 1, {"Y", "Byte", "5", "", "1", "new", "Read Only", "N", "N", "N", ""});
    // Clearing the recorded prompts lets the checks below count only those raised by OK.
    ports.prompts.clear();
    // With no confirm answer queued, the scripted prompt declines, so the unreadable file is not
    // overwritten and the form stays open.
    form->Btn_OK->click();
    ASSERT_EQ(ports.prompts.shown.size(), 1);
    EXPECT_EQ(ports.prompts.shown.first().kind, ScriptedPrompts::Shown::Confirm);
    EXPECT_TRUE(ports.prompts.last().contains(listPath()));
    EXPECT_EQ(TestFolders::readFile(listPath()), broken);
    EXPECT_TRUE(form->isVisible());

    // Queuing one yes lets the next OK replace the broken file with the edited list.
    ports.prompts.confirmAnswers = {true};
    form->Btn_OK->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(TestFolders::readFile(listPath()).contains("Name=\"new\""));
}

// Row 2 has no type, so saving stops there: row 3 would be lost. The first OK only asks and writes
// nothing, since no answer is queued and the file does not exist yet.
TEST_F(Editor, AsksBeforeASaveDropsRowsAfterARowWithoutAType)
{
    form->show();
    fillRow(table(), 1, {"Y", "Byte", "1", "", "1", "kept", "Read Only", "N", "N", "N", ""});
    fillRow(table(), 2, {"Y", "", "2", "", "", "no type", "", "N", "N", "N", ""});
    fillRow(table(), 3, {"Y", "Byte", "3", "", "1", "after", "", "N", "N", "N", ""});
    form->Btn_OK->click();
    EXPECT_EQ(ports.prompts.texts(),
        QStringList{"Row 2 has no Type, so the saved list ends before it: row 2 and the rows after it are not "
                    "saved. Save anyway?"});
    EXPECT_FALSE(QFile::exists(listPath()));

    ports.prompts.confirmAnswers = {true};
    form->Btn_OK->click();
    // After yes, only row 1 reaches the file.
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const QByteArray saved = TestFolders::readFile(listPath());
    EXPECT_TRUE(saved.contains("kept"));
    EXPECT_FALSE(saved.contains("after"));
}

// Delete confirms with the focused row's number and does nothing until a yes is queued. Insert
// asks nothing.
TEST_F(Editor, DeleteAsksWithTheRowNumberAndInsertDoesNot)
{
    writeList(listFile("<row Type=\"Byte\" Name=\"one\"/><row Type=\"Byte\" Name=\"two\"/>"
                       "<row Type=\"Byte\" Name=\"three\"/>"));
    form->show();
    focus(2);
    form->Btn_DelRow->click();
    EXPECT_EQ(ports.prompts.texts(), QStringList{"Are you sure to delete the Row number 2"});
    EXPECT_EQ(table().text(2, C::ColName), "two");

    ports.prompts.confirmAnswers = {true};
    form->Btn_DelRow->click();
    // After the yes, the rows below move up, and the freed last row, 250, has its Name cell
    // locked.
    EXPECT_EQ(table().text(2, C::ColName), "three");
    EXPECT_TRUE(table().isReadOnly(250, C::ColName));

    ports.prompts.clear();
    focus(1);
    // Insert opens an empty row at the focused row and pushes row 1's variable down to row 2.
    form->Btn_InsRow->click();
    EXPECT_TRUE(ports.prompts.shown.isEmpty());
    EXPECT_EQ(table().text(1, C::ColName), "");
    EXPECT_EQ(table().text(2, C::ColName), "one");

    // Showing again rebuilds the table: no cell stays locked from before.
    reopen();
    EXPECT_FALSE(table().isReadOnly(250, C::ColName));
}

// A row copied before reopening cannot be pasted afterwards: the paste shows an error and leaves
// row 2 as it was. That includes its R/W of Read/Write, though the file gave that row no
// ReadWrite.
TEST_F(Editor, PasteIsRefusedAfterReopeningButStillAppliesTheTypeRule)
{
    writeList(listFile("<row Type=\"Byte\" Name=\"one\" ReadWrite=\"Read Only\"/><row Type=\"Int16\" Name=\"two\"/>"));
    form->show();
    focus(1);
    form->Btn_CopyRow->click();
    EXPECT_TRUE(form->copyAvailable());
    reopen();
    EXPECT_FALSE(form->copyAvailable());
    focus(2);
    form->Btn_PasteRow->click();
    EXPECT_EQ(ports.prompts.texts(), QStringList{"Error!!! Copy a valid row before Paste it"});
    EXPECT_EQ(table().text(2, C::ColName), "two");
    EXPECT_EQ(table().text(2, C::ColReadWrite), "Read/Write");
}

// Row 3 is empty, so the first paste asks nothing. It copies String's length 25 and leaves Length
// editable, and R/W reads Read/Write though row 1 had none.
TEST_F(Editor, PasteKeepsTheCopiedLengthWhileTheTypeSetsTheLock)
{
    writeList(listFile("<row Type=\"String\" Length=\"25\" Name=\"text\"/>"
                       "<row Type=\"Int32\" Length=\"7\" Name=\"odd\" ReadWrite=\"Read Only\"/>"));
    form->show();
    focus(1);
    form->Btn_CopyRow->click();
    focus(3);
    form->Btn_PasteRow->click();
    EXPECT_TRUE(ports.prompts.shown.isEmpty());
    EXPECT_EQ(table().text(3, C::ColLength), "25");
    EXPECT_FALSE(table().isReadOnly(3, C::ColLength));
    EXPECT_EQ(table().text(3, C::ColReadWrite), "Read/Write");

    // Row 3 is now in use, so pasting asks before overwriting. The odd length 7 from row 2 is
    // copied as it is, but Length becomes locked because the type is Int32, and R/W takes row 2's
    // Read Only.
    focus(2);
    form->Btn_CopyRow->click();
    focus(3);
    ports.prompts.confirmAnswers = {true};
    form->Btn_PasteRow->click();
    EXPECT_EQ(ports.prompts.texts(), QStringList{"Row Already used. Do you want to overwrite the values?"});
    EXPECT_EQ(table().text(3, C::ColLength), "7");
    EXPECT_TRUE(table().isReadOnly(3, C::ColLength));
    EXPECT_EQ(table().text(3, C::ColReadWrite), "Read Only");
}

// The Type, Start Bit and R/W drop-downs are not editable and offer exactly the table's static
// lists. Choosing each list's last item on row 4 writes that text into the cell.
TEST_F(Editor, DropDownsOfferOnlyTheirListsAndTheTypeSetsTheLength)
{
    form->show();
    const struct
    {
        int col;
        QStringList items;
    } lists[] = {{C::ColType, VariableTable::VarType()}, {C::ColStartBit, VariableTable::StartBitType()},
        {C::ColReadWrite, VariableTable::RWType()}};
    for (const auto &l : lists) {
        QComboBox *combo = openDropDown(4, l.col);
        ASSERT_NE(combo, nullptr) << l.col;
        EXPECT_FALSE(combo->isEditable());
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        EXPECT_EQ(items, l.items);
        choose(combo, l.items.last());
        EXPECT_EQ(table().text(4, l.col), l.items.last());
    }
    // Row 4 chose R/W before its type: the choice stays.
    choose(openDropDown(4, C::ColType), "Int32");
    EXPECT_EQ(table().text(4, C::ColReadWrite), "Read/Write");

    // Choosing Int32 sets Length to 4 and locks it, so setData refuses a new length. It also fills
    // R/W with Read/Write.
    choose(openDropDown(1, C::ColType), "Int32");
    EXPECT_EQ(table().text(1, C::ColLength), "4");
    EXPECT_TRUE(table().isReadOnly(1, C::ColLength));
    EXPECT_EQ(table().text(1, C::ColReadWrite), "Read/Write");
    EXPECT_FALSE(table().setData(table().modelIndex(1, C::ColLength), "6"));

    table().setText(1, C::ColReadWrite, "Read Only");
    // Choosing String unlocks Length with 10 and keeps the R/W already set, so a free length such
    // as 64 is accepted.
    choose(openDropDown(1, C::ColType), "String");
    EXPECT_EQ(table().text(1, C::ColLength), "10");
    EXPECT_FALSE(table().isReadOnly(1, C::ColLength));
    EXPECT_EQ(table().text(1, C::ColReadWrite), "Read Only");
    EXPECT_TRUE(table().setData(table().modelIndex(1, C::ColLength), "64"));
    EXPECT_EQ(table().text(1, C::ColLength), "64");

    // A cell holding a text outside the list keeps it when nothing is chosen.
    table().setText(2, C::ColType, "Real32");
    QComboBox *combo = openDropDown(2, C::ColType);
    EXPECT_EQ(combo->currentIndex(), -1);
    form->ASG->setCurrentIndex(table().modelIndex(3, C::ColName)); // leaving the cell commits
    EXPECT_EQ(table().text(2, C::ColType), "Real32");
}

// The window is widened and the test waits until it is exposed, so that visualRect gives on-screen
// cells to click. A click on a locked check box leaves it unchecked.
TEST_F(Editor, CheckBoxesToggleWithAClickUnlessLocked)
{
    form->resize(1200, 600);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto click = [&](int row, int col) {
        const QRect r = form->ASG->visualRect(table().modelIndex(row, col));
        QTest::mouseClick(form->ASG->viewport(), Qt::LeftButton, {}, r.center());
    };
    click(1, C::ColEnable);
    EXPECT_FALSE(table().isChecked(1, C::ColEnable));
    click(1, C::ColSwapWord);
    EXPECT_TRUE(table().isChecked(1, C::ColSwapWord));
    table().setReadOnly(2, C::ColSwap, true);
    click(2, C::ColSwap);
    EXPECT_FALSE(table().isChecked(2, C::ColSwap));
}

// TESSERA_SCREENSHOT_DIR=docs/screenshots: saves the editor holding a few variables.
TEST_F(Editor, Screenshot)
{
    // The test is skipped unless the variable names a folder. It waits until the window is exposed
    // and then 200 ms more, so the focused cell is drawn before the grab.
    const QByteArray dir = qgetenv("TESSERA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set TESSERA_SCREENSHOT_DIR to save the screenshot";
    writeList(TestFolders::readFile(QStringLiteral(TESSERA_TEST_DATA "/screenshot.xml")));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    focus(3, C::ColName);
    QTest::qWait(200);
    EXPECT_TRUE(form->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("opcua-variables.png")));
}

} // namespace

// Tab and Shift+Tab step over the locked cells and the row numbers and wrap to the
// next row; entering a drop-down by Tab opens no list, F2 and Alt+Down do;
// Ctrl+Tab leaves the grid for the buttons.
TEST_F(Editor, GridKeyboardMovesLikeASpreadsheet)
{
    writeList(listFile("<row Type=\"Int32\" Name=\"a\"/>"));
    form->show();
    // Key events go to the active window's focus widget, so the form must be active before any key
    // is sent.
    QApplication::setActiveWindow(form.get());
    // Showing the form gives the grid focus, with row 1's Enable cell current.
    EXPECT_EQ(QApplication::focusWidget(), form->ASG);
    EXPECT_EQ(form->ASG->currentIndex(), table().modelIndex(1, C::ColEnable));
    // Tab should skip Length on this row, so the test needs Length to be locked before it checks
    // that.
    ASSERT_TRUE(table().isReadOnly(1, C::ColLength));

    // Keys go to whatever holds focus, which may be an open cell editor inside the grid rather
    // than the grid itself.
    const auto key = [this](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), mods);
    };
    const auto at = [this] { return form->ASG->currentIndex(); };
    form->ASG->setCurrentIndex(table().modelIndex(1, C::ColStartBit));
    key(Qt::Key_Tab);
    EXPECT_EQ(at(), table().modelIndex(1, C::ColName)); // Length is locked for Int32
    form->ASG->setCurrentIndex(table().modelIndex(1, C::ColMnemonic));
    key(Qt::Key_Tab);
    EXPECT_EQ(at(), table().modelIndex(2, C::ColEnable)); // past the row number
    // Shift+Backtab undoes the wrap, going back to the end of row 1.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(at(), table().modelIndex(1, C::ColMnemonic));

    // Into a drop-down by Tab: no list opens, and the next Tab goes on.
    form->ASG->setCurrentIndex(table().modelIndex(1, C::ColEnable));
    key(Qt::Key_Tab);
    EXPECT_EQ(at(), table().modelIndex(1, C::ColType));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    key(Qt::Key_Tab);
    EXPECT_EQ(at(), table().modelIndex(1, C::ColPosition));

    // F2 opens the list.
    form->ASG->setCurrentIndex(table().modelIndex(1, C::ColStartBit));
    // F2 on the Start Bit cell opens its drop-down together with the list popup.
    key(Qt::Key_F2);
    QApplication::processEvents();
    auto *combo = form->ASG->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    EXPECT_NE(QApplication::activePopupWidget(), nullptr);
    // The popup is closed first, then Escape cancels the edit, so no editor stays open for the
    // Ctrl+Tab check.
    combo->hidePopup();
    key(Qt::Key_Escape);
    QApplication::processEvents();

    // Ctrl+Tab leaves the grid.
    form->ASG->setFocus();
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(QApplication::focusWidget(), form->ASG);
    // Focus must leave the grid and its editors entirely, not just move to a child.
    EXPECT_FALSE(form->ASG->isAncestorOf(QApplication::focusWidget()));
}

// A block of three tab-separated rows pasted gives the rows that typing them would
// give: the type rule runs first, locked cells keep their values. Blocks that run
// past the last row, into a locked cell or with a text a list does not offer are
// refused with a message and change nothing. Ctrl+C gives back what was pasted;
// Delete clears the editable cells.
TEST_F(Editor, PastingABlockFollowsTheTypeRule)
{
    // The block has three rows of seven cells, from Enable to R/W. The last row ends in CRLF, and
    // the copy check below expects it back without the \r.
    form->show();
    QApplication::setActiveWindow(form.get());
    const QString block = QStringLiteral("Y\tInt32\t0\t\t4\tcount\tRead Only\n"
                                         "N\tString\t4\t\t32\tlabel\t\n"
                                         "Y\tBoolean\t36\t3\t1\tflag\tRead/Write\r\n");
    focus(5, C::ColEnable);
    QApplication::clipboard()->setText(block);
    // Ctrl+V pastes the clipboard block with its top-left cell at row 5, Enable.
    QTest::keyClick(form->ASG, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(ports.prompts.shown.isEmpty()) << ports.prompts.last().toStdString();

    // The same rows as typed, on a second form.
    TFOPC_UA_Server_Access typed(folders.state, ports.ports);
    typed.show();
    const QStringList types = {"Int32", "String", "Boolean"};
    for (int k = 0; k < 3; ++k)
        typed.ASGComboChange(5 + k, types[k]), typed.table().setText(5 + k, C::ColType, types[k]);
    VariableTable &t = typed.table();
    t.setChecked(5, C::ColEnable, true), t.setChecked(6, C::ColEnable, false), t.setChecked(7, C::ColEnable, true);
    t.setText(5, C::ColPosition, "0"), t.setText(6, C::ColPosition, "4"), t.setText(7, C::ColPosition, "36");
    t.setText(7, C::ColStartBit, "3");
    t.setText(6, C::ColLength, "32");
    t.setText(5, C::ColName, "count"), t.setText(6, C::ColName, "label"), t.setText(7, C::ColName, "flag");
    t.setText(5, C::ColReadWrite, "Read Only"), t.setText(6, C::ColReadWrite, ""),
        t.setText(7, C::ColReadWrite, "Read/Write");
    // Rows 4 and 8 are included to show that the paste touched nothing outside rows 5 to 7.
    for (int row = 4; row <= 8; ++row)
        for (int col = 0; col < VariableTable::ColumnCount; ++col) {
            EXPECT_EQ(table().text(row, col), t.text(row, col)) << row << ',' << col;
            EXPECT_EQ(table().isChecked(row, col), t.isChecked(row, col)) << row << ',' << col;
            EXPECT_EQ(table().isReadOnly(row, col), t.isReadOnly(row, col)) << row << ',' << col;
        }

    // Copy gives the block back (the empty R/W included).
    form->ASG->selectionModel()->select(
        QItemSelection(table().modelIndex(5, C::ColEnable), table().modelIndex(7, C::ColReadWrite)),
        QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(form->ASG, Qt::Key_C, Qt::ControlModifier);
    // The copy returns the block with its empty R/W cell kept, ending in \n with no \r.
    EXPECT_EQ(QApplication::clipboard()->text(), QString(block).remove(u'\r'));

    // Refused blocks leave the table as it was.
    const auto snapshot = [this] {
        QStringList cells;
        for (int row = 1; row <= 250; ++row)
            for (int col = 1; col < VariableTable::ColumnCount; ++col)
                cells << table().text(row, col) + (table().isChecked(row, col) ? "+" : "-");
        return cells;
    };
    const QStringList before = snapshot();
    const struct
    {
        int row;
        int col;
        const char *text;
    } refused[] = {
        {249, C::ColName, "a\nb\nc\n"},                   // past row 250
        {5, C::ColLength, "9\n"},                         // Int32's Length is locked
        {6, C::ColType, "Int32\t0\t\t9\n"},               // the type locks the Length the block changes
        {8, C::ColStartBit, "9\n"},                       // not a start bit
        {8, C::ColName, "a\tRead Only\tY\tY\tY\tm\tx\n"}, // past the last column
    };
    for (const auto &r : refused) {
        focus(r.row, r.col);
        const qsizetype shown = ports.prompts.shown.size();
        // pasteText is called directly with each block, without the clipboard. It returns false on
        // refusal and shows language-table message 1340 exactly once.
        EXPECT_FALSE(form->ASG->pasteText(QLatin1String(r.text))) << r.text;
        ASSERT_EQ(ports.prompts.shown.size(), shown + 1) << r.text;
        EXPECT_EQ(ports.prompts.last(), folders.state.tr(1340));
        EXPECT_EQ(snapshot(), before) << r.text;
    }

    // Delete empties the selected editable cells; the locked Length stays.
    form->ASG->selectionModel()->select(
        QItemSelection(table().modelIndex(5, C::ColEnable), table().modelIndex(5, C::ColName)),
        QItemSelectionModel::ClearAndSelect);
    // Delete clears the selected editable cells of row 5, from Enable to Name. Int32's locked
    // Length keeps its 4.
    QTest::keyClick(form->ASG, Qt::Key_Delete);
    EXPECT_FALSE(table().isChecked(5, C::ColEnable));
    EXPECT_EQ(table().text(5, C::ColName), "");
    EXPECT_EQ(table().text(5, C::ColPosition), "");
    EXPECT_EQ(table().text(5, C::ColLength), "4");
}

// Enter commits the cell being edited and, outside an edit, saves (OK is the
// default button). With "Jump into next field" Enter moves on instead; with
// "Auto Size" a double click on a heading's edge fits the column.
TEST_F(Editor, EnterCommitsThenSavesAndTheTablePreferencesAct)
{
    // Row 1 is a valid Int32 at 0, so an OK reached by Enter saves and closes the form.
    writeParGen(kParGen100In20Out);
    writeList(listFile("<row Type=\"Int32\" Position=\"0\" Name=\"a\"/>"));
    form->show();
    QApplication::setActiveWindow(form.get());
    focus(1, C::ColName);
    // Typing a letter opens the Name editor with that text, and the first Return commits it
    // without closing the form.
    QTest::keyClick(form->ASG, Qt::Key_X);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(table().text(1, C::ColName), "x");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ASG->currentIndex(), table().modelIndex(1, C::ColName));
    // Outside an edit, Return reaches OK as the default button and accepts the form.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);

    // The preferences are changed while the form is hidden and take effect on the next show.
    folders.state.settings.enable_jump_field_tables = true;
    folders.state.settings.Double_Click_Auto_Size = true;
    form->show();
    QApplication::setActiveWindow(form.get());
    focus(1, C::ColName);
    QTest::keyClick(form->ASG, Qt::Key_Y);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(table().text(1, C::ColName), "y");
    // With the jump setting on, Return commits and moves to the next column, R/W. A second Return
    // moves on to Swap instead of saving.
    EXPECT_EQ(form->ASG->currentIndex(), table().modelIndex(1, C::ColReadWrite));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ASG->currentIndex(), table().modelIndex(1, C::ColSwap));

    table().setText(1, C::ColPosition, "a rather long text for a position");
    // Emitting the header's handle double-click signal stands in for a double click on the column
    // edge. The long text makes the fitted width exceed 70.
    emit form->ASG->horizontalHeader()->sectionHandleDoubleClicked(C::ColPosition);
    EXPECT_GT(form->ASG->columnWidth(C::ColPosition), 70);
    // With auto size off, after reopening and resetting the width, the same double click leaves
    // the column at 70.
    folders.state.settings.Double_Click_Auto_Size = false;
    form->hide();
    form->show();
    form->ASG->setColumnWidth(C::ColPosition, 70);
    table().setText(1, C::ColPosition, "a rather long text for a position");
    emit form->ASG->horizontalHeader()->sectionHandleDoubleClicked(C::ColPosition);
    EXPECT_EQ(form->ASG->columnWidth(C::ColPosition), 70);
}

// A refused OK puts the focus on the failing row's Position cell.
TEST_F(Editor, RefusedOkFocusesTheFailingPosition)
{
    // Row 2, an Int32 at 200, lies past the 100 input bytes, so OK refuses and moves the current
    // cell from row 1's Name to row 2's Position. The grid keeps keyboard focus.
    writeParGen(kParGen100In20Out);
    writeList(listFile("<row Type=\"Int32\" Position=\"0\" Name=\"a\"/>"
                       "<row Type=\"Int32\" Position=\"200\" Name=\"b\"/>"));
    form->show();
    QApplication::setActiveWindow(form.get());
    focus(1, C::ColName);
    form->Btn_OK->click();
    ASSERT_EQ(ports.prompts.shown.size(), 1);
    EXPECT_EQ(form->ASG->currentIndex(), table().modelIndex(2, C::ColPosition));
    EXPECT_EQ(QApplication::focusWidget(), form->ASG);
}

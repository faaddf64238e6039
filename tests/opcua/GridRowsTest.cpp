/*
 * Checks the row operations of the variable table (delete, insert, copy and paste) through a table
 * of cases. Each case runs its prepare step on two identical tables, runs the operation on one of
 * them, and compares the result with the untouched copy kept in "before". Prompts are scripted:
 * queued yes/no answers are used in order, and every shown message is recorded and compared with
 * the case's expected list. A second test listens to the model's dataChanged signal and checks
 * cell flags, to show that views see each change.
 */
#include "VariableRows.h"

#include "core/common/GridRows.h"
#include "core/common/RowClipboard.h"
#include "core/lang/LangTable.h"
#include "support/ScriptedPorts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using C = VariableTable::Column;
// Rows are numbered from 1 to kLast. expectNumbersInPlace walks exactly this range.
constexpr int kLast = VariableTable::Max_Variables;

// Holds everything one row operation touches, so a case gets it as a single argument.
struct Tables
{
    VariableTable table;
    VariableTable before; // the table as it was before the operation
    RowClipboard clipboard;
    // confirmAnswers is consumed by each question the paste asks, and texts() returns what the
    // user was shown, in order.
    ScriptedPrompts prompts;
    LangTable texts;
    Tables()
    {
        // The message constants below are compared word for word with what the prompts record, so
        // the texts must come from this default table.
        texts.Build_Default_Table();
        // Both tables start from the same reset state, so after prepare they differ only by what
        // the operation does to "table".
        table.resetRows();
        before.resetRows();
    }
};

struct RowCase
{
    const char *name;
    std::function<void(VariableTable &)> prepare; // runs on the table and on its copy "before"
    std::function<void(Tables &)> operation;
    // The queue must be used up exactly: the test fails if a case lists an answer that is never
    // asked for.
    std::deque<bool> answers; // answers to the questions
    QStringList messages;     // what the user is shown, in order
    std::function<void(const Tables &)> check;
};

// Lets gtest print a case by its name instead of by its raw bytes.
void PrintTo(const RowCase &c, std::ostream *os)
{
    *os << c.name;
}

// Each target row must equal the row at row + shift in "before", values and Length lock together.
// For example, after deleting row 3 the check with shift 1 compares row 3 with old row 4. Insert
// uses shift -1. ASSERT here leaves only this helper at the first mismatch.
void expectRowsMoved(const Tables &t, int firstTarget, int lastTarget, int shift)
{
    for (int row = firstTarget; row <= lastTarget; ++row) {
        ASSERT_EQ(rowValues(t.table, row), rowValues(t.before, row + shift)) << "row " << row;
        ASSERT_EQ(t.table.isReadOnly(row, C::ColLength), t.before.isReadOnly(row + shift, C::ColLength))
            << "row " << row;
    }
}

// Row numbers stay fixed: after rows move, row N still shows the text "N" in the number column.
void expectNumbersInPlace(const VariableTable &table)
{
    for (int row = 1; row <= kLast; ++row)
        ASSERT_EQ(table.text(row, C::ColNumber), QString::number(row));
}

// Checks every column from 1 up to ColumnCount - 1. Column 0 is not checked.
void expectRowReadOnly(const VariableTable &table, int row, bool readOnly)
{
    for (int col = 1; col < C::ColumnCount; ++col)
        EXPECT_EQ(table.isReadOnly(row, col), readOnly) << "column " << col;
}

const QString kOverwrite = QStringLiteral("Row Already used. Do you want to overwrite the values?");
const QString kNoCopy = QStringLiteral("Error!!! Copy a valid row before Paste it");
const QString kBadCopy = QStringLiteral("Error in the Copy values!!! Copy a valid row before Paste it");

// fillAll fills all kLast rows. fillSome fills only rows 1 to 5 and leaves the rest empty.
auto fillAll = [](VariableTable &t) { fillDistinct(t); };
auto fillSome = [](VariableTable &t) { fillDistinct(t, 5); };

const RowCase kCases[] = {
    {"DeleteMovesRowsUpAndLocksTheEmptiedLastRow", fillAll, [](Tables &t) { Delete_Grid_Row(3, t.table, true); }, {},
        {},
        [](const Tables &t) {
            // Deleting row 3 leaves rows 1 and 2 alone and shifts rows 3 to kLast - 1 up by one.
            // The freed last row becomes empty and locked, because the third argument is true.
            expectRowsMoved(t, 1, 2, 0);
            expectRowsMoved(t, 3, kLast - 1, 1);
            EXPECT_EQ(rowValues(t.table, kLast), kEmptyRow);
            expectRowReadOnly(t.table, kLast, true);
            expectNumbersInPlace(t.table);
        }},
    {"DeleteOfTheLastRowOnlyEmptiesIt", fillAll, [](Tables &t) { Delete_Grid_Row(kLast, t.table, true); }, {}, {},
        [](const Tables &t) {
            expectRowsMoved(t, 1, kLast - 1, 0);
            EXPECT_EQ(rowValues(t.table, kLast), kEmptyRow);
            expectRowReadOnly(t.table, kLast, true);
        }},
    {"DeleteWithoutEnableNewLeavesEveryBoxClear", fillSome, [](Tables &t) { Delete_Grid_Row(1, t.table, false); }, {},
        {},
        [](const Tables &t) {
            // With false as the third argument, the emptied last row differs from kEmptyRow only
            // in Enable, which reads "N" instead of "Y".
            QStringList empty = kEmptyRow;
            empty[0] = "N";
            EXPECT_EQ(rowValues(t.table, kLast), empty);
        }},
    {"InsertAtRowOneDropsTheLastRowAndFreesTheNewRow", fillAll, [](Tables &t) { Insert_Grid_Row(1, t.table, true); },
        {}, {},
        [](const Tables &t) {
            // Inserting at row 1 gives an empty, editable row 1. Every other row takes the old row
            // above it, so the old last row is lost.
            EXPECT_EQ(rowValues(t.table, 1), kEmptyRow);
            expectRowReadOnly(t.table, 1, false);
            expectRowsMoved(t, 2, kLast, -1);
            expectNumbersInPlace(t.table);
        }},
    {"InsertAtTheLastRowOnlyEmptiesIt",
        [](VariableTable &t) {
            // Deleting row 1 first leaves the last row empty and locked, so the insert below must
            // unlock it.
            fillAll(t);
            Delete_Grid_Row(1, t, true);
        },
        [](Tables &t) { Insert_Grid_Row(kLast, t.table, true); }, {}, {},
        [](const Tables &t) {
            expectRowsMoved(t, 1, kLast - 1, 0);
            EXPECT_EQ(rowValues(t.table, kLast), kEmptyRow);
            expectRowReadOnly(t.table, kLast, false);
        }},
    {"RowOutsideTheTableChangesNothing", fillSome,
        [](Tables &t) {
            // Row 0 and row kLast + 1 lie outside 1..kLast. None of the three calls may change the
            // table, and copying row 0 must leave the clipboard empty.
            Delete_Grid_Row(0, t.table, true);
            Insert_Grid_Row(kLast + 1, t.table, true);
            Copy_Grid_Row(t.table, 0, t.clipboard);
        },
        {}, {},
        [](const Tables &t) {
            expectRowsMoved(t, 1, kLast, 0);
            EXPECT_TRUE(t.clipboard.Row_Clipboard.isEmpty());
        }},
    {"CopyTakesTextsAndCheckBoxesButNoLocks", fillSome, [](Tables &t) { Copy_Grid_Row(t.table, 3, t.clipboard); }, {},
        {},
        [](const Tables &t) {
            EXPECT_EQ(t.clipboard.Row_Clipboard, rowValues(t.table, 3));
            // The marks are true only at positions 0 and 7 to 9, the check-box columns in file
            // order. Row 3 has SwapWord and SwapAll set to "N", so the marks flag which columns
            // are check boxes, not their states.
            EXPECT_EQ(t.clipboard.Row_Clipboard_Marks,
                QList<bool>({true, false, false, false, false, false, false, true, true, true, false}));
        }},
    {"PasteWithoutACopyIsRefusedEvenWithAFullClipboard", fillSome,
        [](Tables &t) {
            // The clipboard now holds row 1, but with false as its third argument Paste_Grid_Row
            // still refuses with kNoCopy and changes no row.
            Copy_Grid_Row(t.table, 1, t.clipboard);
            Paste_Grid_Row(t.table, 9, false, t.clipboard, t.prompts, t.texts);
        },
        {}, {kNoCopy}, [](const Tables &t) { expectRowsMoved(t, 1, kLast, 0); }},
    {"PasteOfACopyWithOtherColumnsIsRefused", fillSome,
        [](Tables &t) {
            // Two values cannot fit a row of eleven columns, so the paste is refused with
            // kBadCopy.
            t.clipboard.Row_Clipboard = QStringList{"a", "b"};
            t.clipboard.Row_Clipboard_Marks = {false, false};
            Paste_Grid_Row(t.table, 9, true, t.clipboard, t.prompts, t.texts);
        },
        {}, {kBadCopy}, [](const Tables &t) { expectRowsMoved(t, 1, kLast, 0); }},
    {"PasteIntoARowWithOnlyCheckedBoxesAsksNothing",
        [](VariableTable &t) {
            // Row 9 holds nothing but a checked SwapAll. Checked boxes alone do not count as "in
            // use", so the paste below must not ask.
            fillSome(t);
            t.setChecked(9, C::ColSwapAll, true);
        },
        [](Tables &t) {
            Copy_Grid_Row(t.table, 2, t.clipboard);
            Paste_Grid_Row(t.table, 9, true, t.clipboard, t.prompts, t.texts);
        },
        {}, {},
        [](const Tables &t) {
            EXPECT_EQ(rowValues(t.table, 9), rowValues(t.table, 2));
            // Only rows 1 to 8 are checked as unchanged. Row 9 now equals row 2.
            expectRowsMoved(t, 1, 8, 0);
        }},
    {"PasteIntoTheCopiedRowAsksAndNoKeepsIt", fillSome,
        [](Tables &t) {
            // Changing row 2 after the copy makes it a row in use, so pasting onto it asks. The
            // queued "no" keeps the changed name.
            Copy_Grid_Row(t.table, 2, t.clipboard);
            t.table.setText(2, C::ColName, "changed");
            Paste_Grid_Row(t.table, 2, true, t.clipboard, t.prompts, t.texts);
        },
        {false}, {kOverwrite}, [](const Tables &t) { EXPECT_EQ(t.table.text(2, C::ColName), "changed"); }},
    {"PasteOverARowInUseOnYesKeepsTheTargetsLocks", fillSome,
        [](Tables &t) {
            Copy_Grid_Row(t.table, 2, t.clipboard); // a String row: Length editable
            Paste_Grid_Row(t.table, 3, true, t.clipboard, t.prompts, t.texts);
            // After the first paste, row 3 is in use again, so the second paste asks a second time
            // and uses up the second "yes".
            Paste_Grid_Row(t.table, 3, true, t.clipboard, t.prompts, t.texts); // the same copy again
        },
        {true, true}, {kOverwrite, kOverwrite},
        [](const Tables &t) {
            EXPECT_EQ(rowValues(t.table, 3), rowValues(t.table, 2));
            // The pasted String row leaves Length editable in row 2, but row 3 keeps its own Int32
            // lock.
            EXPECT_TRUE(t.table.isReadOnly(3, C::ColLength)); // row 3 was Int32
        }},
};

class GridRowOperation : public ::testing::TestWithParam<RowCase>
{};

TEST_P(GridRowOperation, DoesWhatTheRowOperationsPromise)
{
    // Runs one case from kCases.
    const RowCase &c = GetParam();
    Tables t;
    // Prepare runs on both tables so that "before" is the reference the checks compare against.
    c.prepare(t.table);
    c.prepare(t.before);
    // The answers must be queued before the operation, because paste asks during the call.
    t.prompts.confirmAnswers = c.answers;
    c.operation(t);
    EXPECT_EQ(t.prompts.texts(), c.messages);
    // An answer still queued means the operation asked fewer questions than the case expects.
    EXPECT_TRUE(t.prompts.confirmAnswers.empty());
    c.check(t);
}

// Each instance is named after its case, so a failure reports the case name.
INSTANTIATE_TEST_SUITE_P(Cases, GridRowOperation, ::testing::ValuesIn(kCases),
    [](const auto &info) { return std::string(info.param.name); });

// The views follow every change of a row operation.
TEST(GridTable, TellsTheViewsWhatARowOperationChanged)
{
    // A fresh table with all rows empty.
    VariableTable table;
    table.resetRows();
    int first = -1, last = -1;
    QObject::connect(&table, &QAbstractItemModel::dataChanged, [&](const QModelIndex &a, const QModelIndex &b) {
        first = a.row();
        last = b.row();
    });
    Insert_Grid_Row(7, table, true);
    // Inserting at table row 7 reports model rows 6 to kLast - 1. Model rows are numbered from 0,
    // so this covers table rows 7 to kLast, the new row plus every row pushed down.
    EXPECT_EQ(first, 6);
    EXPECT_EQ(last, kLast - 1);
    // The new row is enabled, shows its own number, and its number cell cannot be edited.
    EXPECT_EQ(table.data(table.modelIndex(7, C::ColEnable), Qt::CheckStateRole), Qt::Checked);
    EXPECT_EQ(table.data(table.modelIndex(7, C::ColNumber)), QStringLiteral("7"));
    EXPECT_FALSE(table.flags(table.modelIndex(7, C::ColNumber)) & Qt::ItemIsEditable);

    // Deleting locks the emptied last row. The views must see that it is not editable, refuses
    // setData, and has a check box the user cannot toggle.
    Delete_Grid_Row(1, table, true);
    const QModelIndex locked = table.modelIndex(kLast, C::ColName);
    EXPECT_FALSE(table.flags(locked) & Qt::ItemIsEditable);
    EXPECT_FALSE(table.setData(locked, "x"));
    EXPECT_FALSE(table.flags(table.modelIndex(kLast, C::ColEnable)) & Qt::ItemIsUserCheckable);
}

} // namespace

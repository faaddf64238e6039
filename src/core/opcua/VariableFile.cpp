/*
 * Reads and writes the OPC UA variable list between OPC_UA_Server.xml and a VariableTable, and
 * checks each enabled variable's Position against the PROFINET byte counts read from ParGen.xml. A
 * load fills table rows from 1 upward, one per child element; a save writes the rows counted by
 * savedRowCount. Both variableFileData and writeVariableFile build their document through
 * composed. The remaining helpers turn a failed check, rows a save would drop, or an unreadable
 * file into language-table text, with formatNumbers filling "%d" markers.
 */
#include "core/opcua/VariableFile.h"

#include "core/comm/ParGenFile.h"
#include "core/common/Product.h"
#include "core/common/TextToInt.h"
#include "core/common/XmlTree.h"
#include "core/common/XmlWriter.h"
#include "core/lang/LangTable.h"
#include "core/lang/Texts.h"
#include "core/opcua/VariableTable.h"

#include <QFileInfo>

namespace {

const QString kRoot = QStringLiteral("OPC_UA_Server");
const QString kVariables = QStringLiteral("OPC_UA_Server_Variables");
const QString kRow = QStringLiteral("row");

} // namespace

VariableFileRead readVariableFile(const QString &path, const LangTable &texts, VariableTable &table)
{
    VariableFileRead result;
    if (!QFileInfo::exists(path))
        return result;

    // Set before parsing so that every early return below reports Unreadable with its error; only
    // a file that does not exist keeps Missing.
    result.status = VariableFileRead::Unreadable;
    const XmlLoadResult loaded = loadXmlFile(path);
    if (!loaded.ok) {
        result.error = loaded.errorText(path);
        return result;
    }
    const XmlNode *root = loaded.document.firstNode();
    if (!root || !root->isElement()) {
        result.error = texts.text(Text::Variables::RootMissing).arg(path, kRoot);
        return result;
    }
    const XmlNode *variables = root->child(kVariables);
    if (!variables) {
        result.error = texts.text(Text::Variables::ElementMissing).arg(path, kVariables);
        return result;
    }

    // Read is settled once the variables element exists, even when it has no child elements and
    // rows stays 0.
    result.status = VariableFileRead::Read;
    for (const XmlNode *variable : variables->childElements()) {
        // Caps the count at Max_Variables: with 260 child elements, rows 1 to 250 are filled and
        // the last ten are ignored.
        if (result.rows == VariableTable::Max_Variables)
            break;
        const int row = ++result.rows;
        table.applyAttributes(
            row, [&](int attribute) { return variable->attribute(VariableTable::attributeNames().at(attribute)); });
    }
    return result;
}

namespace {

XmlWriter composed(const VariableTable &table)
{
    XmlWriter w;
    w.startElement(kRoot);
    w.startElement(kVariables);
    // Rows after the first row without a type are not written, even if they hold data;
    // unsavedRowsQuestion warns of that beforehand.
    const int rows = table.savedRowCount();
    for (int row = 1; row <= rows; ++row) {
        w.startElement(kRow);
        for (int attribute = 0; attribute < VariableTable::attributeNames().size(); ++attribute)
            w.attribute(VariableTable::attributeNames().at(attribute), table.attributeValue(row, attribute));
        w.endElement();
    }
    w.endElement();
    w.endElement();
    w.comment(Product::Version_Comment);
    return w;
}

} // namespace

QByteArray variableFileData(const VariableTable &table, QString *error)
{
    return composed(table).finish(error);
}

bool writeVariableFile(const QString &path, const VariableTable &table, QString *error)
{
    XmlWriter w = composed(table);
    return writeXmlFileSafely(path, w, error);
}

bool readByteCounts(const QString &parGenPath, ByteCounts *counts, QString *error)
{
    *counts = ByteCounts();
    // counts is reset before reading, so a failed read leaves both defaults; error may be null.
    const ParGen::ReadResult read = ParGen::read(parGenPath);
    if (!read.ok) {
        if (error)
            *error = read.error;
        return false;
    }
    counts->Max_Byte_In = textToInt(read.values.text(ParGen::PROFINET_NB_IN), ByteCounts::Default);
    counts->Max_Byte_Out = textToInt(read.values.text(ParGen::PROFINET_NB_OUT), ByteCounts::Default);
    return true;
}

std::optional<PositionFailure> Controllo_dati(const VariableTable &table, const ByteCounts &counts)
{
    // Scans all 250 rows, not only the saved ones; rows without a type or not enabled are skipped.
    for (int row = 1; row <= VariableTable::Max_Variables; ++row) {
        if (table.text(row, VariableTable::ColType).trimmed().isEmpty()
            || !table.isChecked(row, VariableTable::ColEnable))
            continue;
        // A Position that is not a number falls back to -1 and so fails; e.g. a Read/Write row at
        // Position 1438 with Max_Byte_Out 1438 fails with bound 1438.
        const int position = textToInt(table.text(row, VariableTable::ColPosition), -1);
        const int bound = table.text(row, VariableTable::ColReadWrite) == VariableTable::readWriteText()
                              ? counts.Max_Byte_Out
                              : counts.Max_Byte_In;
        if (position < 0 || position >= bound)
            return PositionFailure{row, bound};
    }
    return std::nullopt;
}

QString positionMessage(const LangTable &texts, const PositionFailure &failure)
{
    // The text shows the highest allowed Position, bound − 1: for bound 1438 it shows 1437.
    return formatNumbers(texts.text(Text::Variables::PositionOutOfRange), {failure.row, failure.bound - 1});
}

QString unsavedRowsQuestion(const LangTable &texts, const VariableTable &table)
{
    const int dropped = table.firstUnsavedRowWithData();
    if (dropped == 0)
        return {};
    // With rows 1 to 3 typed and row 7 holding text, the arguments are "4", the first row not
    // saved, and "7".
    return texts.text(Text::Variables::UnsavedRows)
        .arg(QString::number(table.savedRowCount() + 1), QString::number(dropped));
}

QString replaceUnreadableQuestion(const LangTable &texts, const QString &path)
{
    return texts.text(Text::Variables::ReplaceUnreadable).arg(path);
}

QString formatNumbers(QString pattern, std::initializer_list<int> numbers)
{
    qsizetype from = 0;
    for (const int n : numbers) {
        const qsizetype at = pattern.indexOf(QLatin1String("%d"), from);
        if (at < 0)
            break;
        const QString digits = QString::number(n);
        pattern.replace(at, 2, digits);
        // The search resumes after the inserted digits, so markers fill left to right; extra
        // numbers are ignored once no "%d" remains, and extra markers stay as they are.
        from = at + digits.size();
    }
    return pattern;
}

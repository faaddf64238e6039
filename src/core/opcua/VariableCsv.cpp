/*
 * Writes the variable table as CSV and reads it back into a table. variablesToCsv puts out a
 * header of attribute names, then one line per row, quoting fields through csvField.
 * readVariablesCsv decodes the bytes, picks the separator from the header line, splits the text
 * into records, matches header names to attributes and checks the counts of records and fields. It
 * writes to the table only after every check has passed, so a refused file leaves the table
 * untouched by this call.
 */
#include "core/opcua/VariableCsv.h"

#include "core/lang/LangTable.h"
#include "core/opcua/VariableTable.h"

#include <QStringDecoder>

#include <optional>
#include <vector>

namespace {

// The UTF-8 byte order mark. It is written on request and skipped when reading.
const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// Example: a"b becomes "a""b", and " x" is quoted so the leading blank is kept as part of the
// value. An empty value is left unquoted.
QString csvField(const QString &value, QChar separator)
{
    const bool quote = value.contains(separator) || value.contains(u'"') || value.contains(u'\r')
                       || value.contains(u'\n')
                       || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!quote)
        return value;
    QString quoted = value;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

// Every line ends with CR LF, the last one too.
void appendLine(QString &out, const QStringList &fields, QChar separator)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        out += csvField(fields.at(i), separator);
    }
    out += QLatin1String("\r\n");
}

struct Record
{
    int line = 0; // where the record begins
    QStringList fields;
    bool blank = false; // a line with nothing on it
};

// Splits CSV text into records. On broken quoting gives nothing and the reason.
std::optional<std::vector<Record>> splitRecords(const QString &text, QChar separator, QString *error)
{
    std::vector<Record> records;
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    auto isLineEnd = [](QChar c) { return c == u'\r' || c == u'\n'; };
    auto stepLine = [&] { // at a line end: past it, counting one line
        if (text.at(i) == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        ++i;
        ++line;
    };

    while (i < n) {
        Record record;
        record.line = line;
        // Tells a line holding only "" (one empty quoted field) apart from a blank line.
        bool quotedAny = false;
        for (;;) {
            QString field;
            if (i < n && text.at(i) == u'"') {
                quotedAny = true;
                const int fieldLine = line;
                ++i;
                for (;;) {
                    if (i >= n) {
                        *error = QStringLiteral("line %1: a quoted field is not closed").arg(fieldLine);
                        return std::nullopt;
                    }
                    const QChar c = text.at(i);
                    if (c == u'"') {
                        if (i + 1 < n && text.at(i + 1) == u'"') {
                            field += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    // A line break inside quotes is kept as written, so CR LF stays two characters
                    // in the field.
                    if (isLineEnd(c)) {
                        const qsizetype from = i;
                        stepLine();
                        field += text.mid(from, i - from);
                        continue;
                    }
                    field += c;
                    ++i;
                }
                // After a closing quote only a separator, a line end or the end of the text may
                // follow; "ab"c is refused.
                if (i < n && text.at(i) != separator && !isLineEnd(text.at(i))) {
                    *error = QStringLiteral("line %1: text after the closing quote of a field").arg(line);
                    return std::nullopt;
                }
            } else {
                const qsizetype from = i;
                while (i < n && text.at(i) != separator && !isLineEnd(text.at(i))) {
                    // A bare quote inside an unquoted field is refused and not kept as text.
                    if (text.at(i) == u'"') {
                        *error = QStringLiteral("line %1: a quote inside a field that is not quoted").arg(line);
                        return std::nullopt;
                    }
                    ++i;
                }
                field = text.mid(from, i - from);
            }
            record.fields.append(field);
            // A separator at the end of a line still leads to one more field: "a," gives "a" and
            // an empty field.
            if (i < n && text.at(i) == separator) {
                ++i;
                continue;
            }
            // At the end of the text there is no line end to step over.
            if (i < n)
                stepLine();
            break;
        }
        // A blank record is one empty, unquoted field. Blank lines in the middle stay records, so
        // they fail the field count check unless the header has a single column.
        record.blank = !quotedAny && record.fields.size() == 1 && record.fields.first().isEmpty();
        records.push_back(std::move(record));
    }
    // Blank lines at the very end are no records.
    while (!records.empty() && records.back().blank)
        records.pop_back();
    return records;
}

} // namespace

QByteArray variablesToCsv(const VariableTable &table, int rows, QChar separator, bool byteOrderMark)
{
    QString out;
    appendLine(out, VariableTable::attributeNames(), separator);
    for (int row = 1; row <= rows; ++row) {
        QStringList fields;
        for (int attribute = 0; attribute < VariableTable::attributeNames().size(); ++attribute)
            fields.append(table.attributeValue(row, attribute));
        appendLine(out, fields, separator);
    }
    // The mark is added as raw bytes in front of the UTF-8 text.
    return (byteOrderMark ? kByteOrderMark : QByteArray()) + out.toUtf8();
}

namespace {

// The text of a CSV file as spreadsheets write it: UTF-8 with or without the
// byte order mark, UTF-16 with it ("Unicode text"), and otherwise Windows-1252
// (what "CSV (comma delimited)" writes on Western Windows): bytes that are not
// UTF-8 are taken for that.
QString decodeCsv(const QByteArray &data, QString *error)
{
    // A UTF-8 mark is checked first, then a UTF-16 mark in either byte order. Only the UTF-16 path
    // can set an error; UTF-8 that fails to decode falls back to Windows-1252 without one.
    QByteArrayView bytes(data);
    if (bytes.startsWith(kByteOrderMark))
        bytes = bytes.sliced(kByteOrderMark.size());
    else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.startsWith("\xFF\xFE");
        QStringDecoder utf16(
            little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, QStringConverter::Flag::Stateless);
        const QString text = utf16.decode(bytes.sliced(2));
        // An odd byte count leaves half of a UTF-16 unit, so it is refused even when the decoder
        // reports no error.
        if (utf16.hasError() || bytes.size() % 2 != 0)
            *error = QStringLiteral("the file begins as UTF-16 text but is not");
        return text;
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return LangTable::fromWindows1252(bytes.toByteArray());
}

} // namespace

CsvRead readVariablesCsv(const QByteArray &data, VariableTable &table)
{
    CsvRead result;
    const QString text = decodeCsv(data, &result.error);
    if (!result.error.isEmpty())
        return result;

    // The header names hold no separator: its first line shows which one is used.
    qsizetype headerEnd = 0;
    while (headerEnd < text.size() && text.at(headerEnd) != u'\r' && text.at(headerEnd) != u'\n')
        ++headerEnd;
    const QStringView headerLine = QStringView(text).left(headerEnd);
    QChar separator = u',';
    for (const QChar candidate : {u';', u'\t'})
        if (headerLine.count(candidate) > headerLine.count(separator))
            separator = candidate;

    const std::optional<std::vector<Record>> records = splitRecords(text, separator, &result.error);
    if (!records)
        return result;
    // A file that holds only blank lines has no records left after they are dropped.
    if (records->empty()) {
        result.error = QStringLiteral("line 1: the header row is missing");
        return result;
    }

    const QStringList &names = VariableTable::attributeNames();
    const Record &header = records->front();
    // Attributes whose name is not in the header keep -1, so the lambda below gives nullopt and
    // the attribute gets its default.
    std::vector<int> columnOf(names.size(), -1); // attribute -> CSV column
    for (qsizetype c = 0; c < header.fields.size(); ++c) {
        const qsizetype attribute = names.indexOf(header.fields.at(c));
        if (attribute < 0) {
            result.error = QStringLiteral("line %1: unknown column \"%2\"").arg(header.line).arg(header.fields.at(c));
            return result;
        }
        if (columnOf[attribute] >= 0) {
            result.error =
                QStringLiteral("line %1: the column \"%2\" appears twice").arg(header.line).arg(names.at(attribute));
            return result;
        }
        columnOf[attribute] = int(c);
    }

    // The header is record 0, so record Max_Variables + 1 is the first one past the limit, and its
    // line is the one named.
    const std::size_t variables = records->size() - 1;
    if (variables > std::size_t(VariableTable::Max_Variables)) {
        result.error = QStringLiteral("line %1: more than %2 variables")
                           .arg(records->at(VariableTable::Max_Variables + 1).line)
                           .arg(VariableTable::Max_Variables);
        return result;
    }
    // Checks every record before writing any, so a bad line near the end still leaves the table as
    // it was.
    for (std::size_t r = 1; r < records->size(); ++r) {
        const Record &record = records->at(r);
        if (record.fields.size() != header.fields.size()) {
            result.error = QStringLiteral("line %1: %2 fields where the header has %3")
                               .arg(record.line)
                               .arg(record.fields.size())
                               .arg(header.fields.size());
            return result;
        }
    }

    for (std::size_t r = 1; r < records->size(); ++r) {
        const Record &record = records->at(r);
        // Record r fills table row r, so the first data line becomes row 1.
        table.applyAttributes(int(r), [&](int attribute) -> std::optional<QString> {
            const int c = columnOf[attribute];
            if (c < 0)
                return std::nullopt;
            return record.fields.at(c);
        });
    }
    result.ok = true;
    result.rows = int(variables);
    return result;
}

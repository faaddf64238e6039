/*
 * Builds the byte map of the enabled variable rows and collects warnings about it, then turns
 * those warnings into text from the language table. build reads each enabled row up to
 * savedRowCount, keeping position, length and start bit cut to 16 bits, and adds that row's own
 * warnings as it goes. After all rows are read it adds pairwise overlap checks and name checks,
 * then stable-sorts every warning by its first row, so the warnings of one row keep the order of
 * the checks. Map::shownBytes and warningsOfRow query the finished map, and warningText and
 * areaCaption fill templates with a warning's numbers.
 */
#include "core/opcua/DataArrayMap.h"

#include "core/common/TextToInt.h"
#include "core/lang/LangTable.h"
#include "core/lang/Texts.h"
#include "core/opcua/VariableTable.h"

#include <QHash>

#include <algorithm>

namespace DataArray {

namespace {

// The compiler keeps the low 16 bits of each number it stores.
int stored16(const QString &text, int fallback)
{
    // The fallback is cut the same way. A value of 70000 is kept as 70000 - 65536 = 4464, and -1
    // becomes 65535, so the result is never negative.
    return int(quint16(textToInt(text, fallback)));
}

bool isOneByteType(const QString &type)
{
    // The types that have no bytes for a swap option to reorder; build uses this for SwapOnByte.
    return type == QLatin1String("Boolean") || type == QLatin1String("Signed Byte") || type == QLatin1String("Byte");
}

QString rowList(const LangTable &texts, const std::vector<int> &rows)
{
    QStringList parts;
    for (int row : rows)
        parts << texts.text(Text::ByteMap::RowN).arg(QString::number(row));
    return parts.join(QStringLiteral(", "));
}

// Intersects the two byte ranges: a on 4..7 and b on 6..9 share 6..7. build passes the earlier row
// as a, so rows[0] < rows[1]. A Boolean sharing a byte with a non-Boolean is reported with bit
// left at -1.
void checkOverlap(const Variable &a, const Variable &b, std::vector<Warning> &out)
{
    // A non-Boolean of length 0 covers no byte and cannot overlap; it already has a ZeroLength
    // warning.
    if (!a.occupiesBytes() || !b.occupiesBytes())
        return;
    const int first = std::max(a.firstByte(), b.firstByte());
    const int last = std::min(a.lastByte(), b.lastByte());
    if (first > last)
        return;
    Warning w;
    w.kind = Warning::Overlap;
    w.rows = {a.row, b.row};
    w.area = a.area;
    w.first = first;
    w.last = last;
    if (a.boolean && b.boolean) {
        if (a.startBit != b.startBit)
            return; // two Booleans on different bits of one byte
        w.bit = a.startBit;
    }
    out.push_back(std::move(w));
}

} // namespace

// These names are meant to stay fixed for scripts. The empty string is returned only for a value
// outside the enum.
const char *Warning::kindName(Kind kind)
{
    switch (kind) {
    case Overlap:
        return "overlap";
    case PastAreaEnd:
        return "past-area-end";
    case ZeroLength:
        return "zero-length";
    case WrongLength:
        return "wrong-length";
    case BitOutOfRange:
        return "bit-out-of-range";
    case BitOnOtherType:
        return "bit-on-other-type";
    case SwapOnByte:
        return "swap-on-one-byte-type";
    case EmptyName:
        return "empty-name";
    case RepeatedName:
        return "repeated-name";
    case UnknownType:
        return "unknown-type";
    }
    return "";
}

// Example: an area of 64 bytes and a variable at 70 with length 4 give an end of 74, and a limit
// of 72 cuts it to 72.
int Map::shownBytes(Area area, int limit) const
{
    int end = areaSize[area];
    for (const Variable &v : variables)
        if (v.area == area && v.occupiesBytes())
            end = std::max(end, v.lastByte() + 1);
    return std::clamp(end, 0, limit);
}

// Returns indexes into warnings. An Overlap or RepeatedName warning is found from each row it
// names.
std::vector<int> Map::warningsOfRow(int row) const
{
    std::vector<int> found;
    for (std::size_t i = 0; i < warnings.size(); ++i)
        if (std::find(warnings[i].rows.begin(), warnings[i].rows.end(), row) != warnings[i].rows.end())
            found.push_back(int(i));
    return found;
}

// A type that maps to 0 gets no WrongLength check in build.
int fixedLength(const QString &type)
{
    static const QHash<QString, int> lengths = {
        {QStringLiteral("Boolean"), 1},
        {QStringLiteral("Signed Byte"), 1},
        {QStringLiteral("Byte"), 1},
        {QStringLiteral("Int16"), 2},
        {QStringLiteral("UInt16"), 2},
        {QStringLiteral("Int32"), 4},
        {QStringLiteral("UInt32"), 4},
        {QStringLiteral("Int64"), 8},
        {QStringLiteral("UInt64"), 8},
        {QStringLiteral("Float"), 4},
        {QStringLiteral("Double"), 8},
    };
    return lengths.value(type, 0);
}

Map build(const VariableTable &table, const ByteCounts &counts)
{
    using C = VariableTable::Column;
    Map map;
    map.areaSize[ReadWriteArea] = counts.Max_Byte_Out;
    map.areaSize[ReadOnlyArea] = counts.Max_Byte_In;

    // Only rows 1 to savedRowCount are mapped. Rows after it are ignored even if they are filled.
    const int rows = table.savedRowCount();
    map.variables.reserve(std::size_t(rows));
    std::vector<Warning> &warnings = map.warnings;

    for (int row = 1; row <= rows; ++row) {
        if (!table.isChecked(row, C::ColEnable))
            continue;
        Variable v;
        v.row = row;
        // Counts enabled rows only, so disabled rows leave no gaps in the colour order.
        v.index = int(map.variables.size());
        v.name = table.text(row, C::ColName);
        v.type = table.text(row, C::ColType);
        // Only an exact match with readWriteText goes to the read/write area; an empty or misspelt
        // value goes to the read-only area.
        v.area = table.text(row, C::ColReadWrite) == VariableTable::readWriteText() ? ReadWriteArea : ReadOnlyArea;
        v.position = stored16(table.text(row, C::ColPosition), 0);
        v.length = stored16(table.text(row, C::ColLength), 1);
        v.startBit = stored16(table.text(row, C::ColStartBit), 0);
        const bool known = VariableTable::VarType().contains(v.type);
        // The device reads a type it does not know as a Boolean.
        v.boolean = !known || v.type == QLatin1String("Boolean");

        // Captures v by reference, so it must be called before v is moved into the map at the end
        // of the loop.
        auto single = [&](Warning::Kind kind) {
            Warning w;
            w.kind = kind;
            w.rows = {row};
            w.area = v.area;
            w.type = v.type;
            return w;
        };
        if (!known)
            warnings.push_back(single(Warning::UnknownType));
        // ZeroLength and WrongLength never both appear for one row. A Boolean with length 2 gives
        // WrongLength with value 2 and expected 1, and an unknown type (expected 0) gets neither.
        if (v.length == 0) {
            warnings.push_back(single(Warning::ZeroLength));
        } else if (const int expected = fixedLength(v.type); expected != 0 && v.length != expected) {
            Warning w = single(Warning::WrongLength);
            w.value = v.length;
            w.expected = expected;
            warnings.push_back(std::move(w));
        }
        // Unknown types count as Booleans here too, so their start bit is held to 0..7.
        if (v.boolean && (v.startBit < 0 || v.startBit > 7)) {
            Warning w = single(Warning::BitOutOfRange);
            w.value = v.startBit;
            warnings.push_back(std::move(w));
        } else if (!v.boolean && v.startBit != 0) {
            Warning w = single(Warning::BitOnOtherType);
            w.value = v.startBit;
            warnings.push_back(std::move(w));
        }
        if (isOneByteType(v.type)
            && (table.isChecked(row, C::ColSwap) || table.isChecked(row, C::ColSwapWord)
                || table.isChecked(row, C::ColSwapAll)))
            warnings.push_back(single(Warning::SwapOnByte));
        // Example: an area of 64 bytes and a variable at 62 with length 4 end at 65, so areaEnd is
        // 63. A Boolean at byte 64 also warns.
        if (v.occupiesBytes() && v.lastByte() >= map.areaSize[v.area]) {
            Warning w = single(Warning::PastAreaEnd);
            w.first = v.firstByte();
            w.last = v.lastByte();
            w.areaEnd = map.areaSize[v.area] - 1;
            warnings.push_back(std::move(w));
        }
        map.variables.push_back(std::move(v));
    }

    // Bytes shared within an area, pair by pair in row order.
    const std::vector<Variable> &vars = map.variables;
    // Every pair is checked once, with i < j, and variables in different areas are never compared.
    for (std::size_t i = 0; i < vars.size(); ++i)
        for (std::size_t j = i + 1; j < vars.size(); ++j)
            if (vars[i].area == vars[j].area)
                checkOverlap(vars[i], vars[j], warnings);

    // Names: empty ones, then each repeated name once with all its rows.
    QHash<QString, std::vector<int>> byName;
    QStringList order;
    for (const Variable &v : vars) {
        // Empty names get only EmptyName and are never grouped as repeats of one another.
        if (v.name.isEmpty()) {
            Warning w;
            w.kind = Warning::EmptyName;
            w.rows = {v.row};
            w.area = v.area;
            warnings.push_back(std::move(w));
            continue;
        }
        // order keeps the first appearance of each name, so RepeatedName warnings come out in row
        // order and not in the order of the QHash.
        std::vector<int> &rowsOfName = byName[v.name];
        if (rowsOfName.empty())
            order << v.name;
        rowsOfName.push_back(v.row);
    }
    for (const QString &name : order) {
        const std::vector<int> &rowsOfName = byName.value(name);
        if (rowsOfName.size() < 2)
            continue;
        Warning w;
        w.kind = Warning::RepeatedName;
        w.rows = rowsOfName;
        w.name = name;
        warnings.push_back(std::move(w));
    }

    // Every warning has at least one row, so front() is valid. An Overlap or RepeatedName warning
    // is sorted by its earliest row.
    std::stable_sort(warnings.begin(), warnings.end(),
        [](const Warning &a, const Warning &b) { return a.rows.front() < b.rows.front(); });
    return map;
}

QString warningText(const LangTable &texts, const Warning &w)
{
    namespace T = Text::ByteMap;
    const auto n = [](int value) { return QString::number(value); };
    // Row 0 stands in for a warning that has no rows.
    const QString row = n(w.rows.empty() ? 0 : w.rows.front());
    switch (w.kind) {
    case Warning::Overlap:
        // bit is 0 or more only when two Booleans share a bit; Overlap always carries two rows for
        // at(1).
        if (w.bit >= 0)
            return texts.text(T::OverlapBit).arg(n(w.bit), n(w.first), row, n(w.rows.at(1)));
        if (w.first == w.last)
            return texts.text(T::OverlapByte).arg(n(w.first), row, n(w.rows.at(1)));
        return texts.text(T::OverlapBytes).arg(n(w.first), n(w.last), row, n(w.rows.at(1)));
    case Warning::PastAreaEnd:
        return texts.text(T::PastAreaEnd).arg(row, n(w.last), n(w.areaEnd));
    case Warning::ZeroLength:
        return texts.text(T::ZeroLength).arg(row);
    case Warning::WrongLength:
        return texts.text(T::WrongLength).arg(row, n(w.value), w.type, n(w.expected));
    case Warning::BitOutOfRange:
        return texts.text(T::BitOutOfRange).arg(row, n(w.value));
    case Warning::BitOnOtherType:
        return texts.text(T::BitOnOtherType).arg(row, n(w.value), w.type);
    case Warning::SwapOnByte:
        return texts.text(T::SwapOnByte).arg(row, w.type);
    case Warning::EmptyName:
        return texts.text(T::EmptyName).arg(row);
    case Warning::RepeatedName:
        return texts.text(T::RepeatedName).arg(w.name, rowList(texts, w.rows));
    case Warning::UnknownType:
        return texts.text(T::UnknownType).arg(row, w.type);
    }
    return {};
}

QString areaCaption(const LangTable &texts, Area area, int size)
{
    // The size is filled in as a number, for example the 64 bytes of an area.
    return texts.text(area == ReadWriteArea ? Text::ByteMap::ReadWriteArea : Text::ByteMap::ReadOnlyArea).arg(size);
}

} // namespace DataArray

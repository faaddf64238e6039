#pragma once

#include "core/opcua/VariableFile.h"

#include <QString>

#include <vector>

class LangTable;
class VariableTable;

// Which bytes of the device's data array each OPC UA variable occupies, and what
// looks wrong about it. Nothing here refuses a list: the position check of the
// editor stays the only rule that stops a save; these are warnings beside it.
//
// The data array has two areas. Variables whose R/W is exactly "Read/Write" lie in
// the bytes the device sends to the PROFINET controller (PROFINET_NB_OUT of them);
// every other variable lies in the bytes the controller sends (PROFINET_NB_IN).
// Positions, lengths and start bits are read as the bank compiler reads them, so
// the map shows what the device will be given.
namespace DataArray {

enum Area { ReadWriteArea, ReadOnlyArea, AreaCount };

// One enabled variable with a type, as the compiler would store it.
struct Variable
{
    int row = 0;   // table row (1 to 250)
    int index = 0; // its place among the mapped variables, which picks its colour
    QString name;
    QString type;
    Area area = ReadOnlyArea;
    int position = 0; // first byte
    int length = 0;   // in bytes, as stored
    int startBit = 0; // as stored
    bool boolean = false;

    // The bytes it covers: a Boolean covers the byte at its position only.
    int firstByte() const { return position; }
    int lastByte() const { return boolean ? position : position + length - 1; }
    bool occupiesBytes() const { return boolean || length > 0; }
};

struct Warning
{
    enum Kind {
        Overlap,        // rows[0] and rows[1] share bytes first..last (a bit, for two Booleans)
        PastAreaEnd,    // rows[0] ends at byte last, the area ends at byte areaEnd
        ZeroLength,     // rows[0] has a length of 0
        WrongLength,    // rows[0] has length `value`, its type `expected`
        BitOutOfRange,  // rows[0], a Boolean, has start bit `value`
        BitOnOtherType, // rows[0], not a Boolean, has start bit `value`
        SwapOnByte,     // rows[0] has a one-byte type and a swap option ticked
        EmptyName,      // rows[0] has no name
        RepeatedName,   // every row of rows has the name `name`
        UnknownType,    // rows[0] has a type the device does not know; it reads it as a Boolean
    };
    Kind kind = Overlap;
    std::vector<int> rows;
    Area area = ReadOnlyArea;
    int first = 0;
    int last = 0;
    int bit = -1; // Overlap of two Booleans: the shared bit
    int areaEnd = 0;
    int value = 0;
    int expected = 0;
    QString name;
    QString type;

    static const char *kindName(Kind kind); // "overlap", "past-area-end", ... for scripts
};

struct Map
{
    int areaSize[AreaCount] = {ByteCounts::Default, ByteCounts::Default};
    std::vector<Variable> variables; // in row order
    std::vector<Warning> warnings;   // in the order of the checks, then by row

    // The bytes shown for an area: at least the area, and the bytes a variable
    // reaches past it, up to `limit`.
    int shownBytes(Area area, int limit) const;
    // The warnings that name a row.
    std::vector<int> warningsOfRow(int row) const;
};

// The length of a fixed-size type, 0 for "String", "ByteString" and unknown types.
int fixedLength(const QString &type);

// The map of the rows a save would write (those before the first row without a
// type), counting only the enabled ones.
Map build(const VariableTable &table, const ByteCounts &counts);

// A warning in the words of the language table.
QString warningText(const LangTable &texts, const Warning &warning);

// The caption of an area, with its size.
QString areaCaption(const LangTable &texts, Area area, int size);

} // namespace DataArray

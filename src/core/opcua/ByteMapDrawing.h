#pragma once

#include "core/opcua/DataArrayMap.h"

#include <QByteArray>
#include <QRect>
#include <QString>

#include <vector>

class LangTable;

// Where the byte map puts things: both areas one below the other, each a caption
// and then a grid of bytes, 32 a line, with the offset of each line at its left.
// The editor's view paints this layout and the SVG picture writes it, so both
// show the same.
namespace DataArray {

struct Layout
{
    static constexpr int BytesPerLine = 32;
    static constexpr int CellWidth = 24;
    static constexpr int CellHeight = 20;
    static constexpr int LabelWidth = 44;
    static constexpr int CaptionHeight = 24;
    static constexpr int AreaGap = 16;
    static constexpr int Margin = 8;
    // The bytes drawn past an area's end, at most, and past byte 0 in any case.
    static constexpr int OverflowBytes = 8 * BytesPerLine;
    static constexpr int MaxBytes = 16384;

    int shown[AreaCount] = {}; // the bytes drawn of each area
    int captionTop[AreaCount] = {};
    int gridTop[AreaCount] = {};
    int width = 0;
    int height = 0;

    explicit Layout(const Map &map);

    int lines(Area area) const { return (shown[area] + BytesPerLine - 1) / BytesPerLine; }
    QRect cell(Area area, int byte) const;
    // The rectangles covering bytes first..last, one per line, clipped to the drawn bytes.
    std::vector<QRect> span(Area area, int first, int last) const;
    // The strip of one bit inside a byte: bit 7 at the left, bit 0 at the right.
    QRect bitStrip(Area area, int byte, int bit) const;
    // The rectangles of a variable: its bytes, or its bit (a whole byte when the bit is outside 0–7).
    std::vector<QRect> shape(const Variable &v) const;
    // The rectangles of an overlap.
    std::vector<QRect> shape(const Warning &overlap) const;
    // The rectangles of every overlap of an area, each drawn once however many pairs share it.
    std::vector<QRect> overlaps(const Map &map, Area area) const;
};

// The colour of the variable with this index, "#rrggbb": light hues a golden angle
// apart, so neighbours never look alike.
QString variableColour(int index);

// The colours of the map.
namespace Colours {
inline constexpr char Grid[] = "#C8C4B0";
inline constexpr char Cell[] = "#FFFFFF";
inline constexpr char PastEnd[] = "#E4E4E4";
inline constexpr char Outline[] = "#505050";
inline constexpr char Overlap[] = "#D00000";
inline constexpr char AreaEnd[] = "#D00000";
inline constexpr char Text[] = "#202020";
inline constexpr char Label[] = "#707070";
inline constexpr char WashOut[] = "#FFFFFF";   // laid over what lies past an area's end, 60 % opaque
inline constexpr char Highlight[] = "#0050C0"; // the outline of the variable whose row is chosen
inline constexpr char Warning[] = "#A00000";   // a warning's text
inline constexpr char NoWarning[] = "#206020"; // the text saying there is none
} // namespace Colours

// The picture as a standalone SVG document (UTF-8, no XML declaration).
QByteArray byteMapSvg(const Map &map, const LangTable &texts);

} // namespace DataArray

/*
 * Lays out the byte map of a data array map and writes it as one SVG picture. Layout works out,
 * from the Map, how many bytes of each area are drawn and where each area's caption and grid sit,
 * stacking the areas top to bottom. cell, span and bitStrip turn byte and bit positions into
 * rectangles, and the two shape overloads and overlaps build on them. byteMapSvg builds one Layout
 * and, for each area, writes cells, grid, variables, wash-out, overlap hatching and end bar in
 * that order, so each later element paints over the earlier ones. variableColour gives each
 * variable index its fill colour.
 */
#include "core/opcua/ByteMapDrawing.h"

#include "core/common/XmlWriter.h"
#include "core/lang/LangTable.h"
#include "core/lang/Texts.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace DataArray {

Layout::Layout(const Map &map)
{
    int y = Margin;
    for (int a = 0; a < AreaCount; ++a) {
        const Area area = Area(a);
        // The drawing limit is the area size, with a negative size counted as 0, plus
        // OverflowBytes, capped at MaxBytes; e.g. size 100 gives min(100 + 256, 16384) = 356. The
        // Map's shownBytes receives this limit, and its result is the drawn count.
        const int limit = std::min(std::max(map.areaSize[area], 0) + OverflowBytes, MaxBytes);
        shown[area] = map.shownBytes(area, limit);
        captionTop[area] = y;
        gridTop[area] = y + CaptionHeight;
        // Each area takes its caption and at least one grid line, even with nothing drawn, then
        // AreaGap; e.g. 40 drawn bytes make 2 lines, so the next caption starts 24 + 40 + 16 = 80
        // pixels lower.
        y = gridTop[area] + std::max(lines(area), 1) * CellHeight + AreaGap;
    }
    // 8 + 44 + 32 * 24 + 8 = 828 pixels, the same for every map.
    width = Margin + LabelWidth + BytesPerLine * CellWidth + Margin;
    // The gap after the last area is replaced by the bottom margin.
    height = y - AreaGap + Margin;
}

QRect Layout::cell(Area area, int byte) const
{
    return QRect(Margin + LabelWidth + (byte % BytesPerLine) * CellWidth,
        gridTop[area] + (byte / BytesPerLine) * CellHeight, CellWidth, CellHeight);
}

std::vector<QRect> Layout::span(Area area, int first, int last) const
{
    std::vector<QRect> out;
    // Clipping to 0..shown-1 can leave first above last, and then no rectangle is returned.
    first = std::max(first, 0);
    last = std::min(last, shown[area] - 1);
    while (first <= last) {
        // Each step runs to the end of first's line or to last, whichever comes first; e.g. bytes
        // 30..65 give 30..31, 32..63 and 64..65.
        const int lineEnd = std::min(last, (first / BytesPerLine + 1) * BytesPerLine - 1);
        out.push_back(cell(area, first).united(cell(area, lineEnd)));
        first = lineEnd + 1;
    }
    return out;
}

QRect Layout::bitStrip(Area area, int byte, int bit) const
{
    const QRect c = cell(area, byte);
    // 24 / 8 = 3 pixels a bit; bit 7 starts at the cell's left edge, bit 0 at 21 pixels in. The
    // bit isn't range-checked here; both shape overloads check it before calling.
    const int w = CellWidth / 8;
    return QRect(c.x() + (7 - bit) * w, c.y(), w, c.height());
}

std::vector<QRect> Layout::shape(const Variable &v) const
{
    // A variable that occupies no bytes draws nothing.
    if (!v.occupiesBytes())
        return {};
    // Only a boolean with a bit in 0..7 becomes a single bit strip, and only when its byte is
    // drawn; every other variable, booleans with a bit outside that range included, covers its
    // byte span, clipped by span.
    if (v.boolean && v.startBit >= 0 && v.startBit <= 7) {
        if (v.position >= shown[v.area])
            return {};
        return {bitStrip(v.area, v.position, v.startBit)};
    }
    return span(v.area, v.firstByte(), v.lastByte());
}

std::vector<QRect> Layout::shape(const Warning &overlap) const
{
    // A bit in 0..7 marks one shared bit, hatched as a strip; otherwise the overlap is the bytes
    // first..last.
    if (overlap.bit >= 0 && overlap.bit <= 7) {
        if (overlap.first >= shown[overlap.area])
            return {};
        return {bitStrip(overlap.area, overlap.first, overlap.bit)};
    }
    return span(overlap.area, overlap.first, overlap.last);
}

std::vector<QRect> Layout::overlaps(const Map &map, Area area) const
{
    std::vector<QRect> out;
    for (const Warning &w : map.warnings)
        if (w.kind == Warning::Overlap && w.area == area)
            for (const QRect &r : shape(w))
                out.push_back(r);
    // Several overlapping pairs can give the same rectangle; sorting by y, x, width and height
    // puts equal rectangles side by side, so unique, comparing with QRect's ==, keeps one of each.
    const auto key = [](const QRect &r) { return std::make_tuple(r.y(), r.x(), r.width(), r.height()); };
    std::sort(out.begin(), out.end(), [&](const QRect &a, const QRect &b) { return key(a) < key(b); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

QString variableColour(int index)
{
    // HSL with the hue a golden angle further for each variable, light and soft.
    const double h = std::fmod(index * 137.50776, 360.0) / 60.0;
    const double s = 0.65, l = 0.78;
    // Chroma: (1 - |1.56 - 1|) * 0.65 = 0.286; x then falls from c to 0 and back across each pair
    // of sixths.
    const double c = (1 - std::fabs(2 * l - 1)) * s;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (int(h)) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    // m = 0.78 - 0.143 = 0.637 lifts every channel, so each lies between about 162 and 235 out of
    // 255, which keeps the colours light.
    const double m = l - c / 2;
    auto hex = [m](double v) {
        // Two lowercase hex digits, zero-padded, e.g. 162 gives "a2".
        return QStringLiteral("%1").arg(int(std::lround((v + m) * 255)), 2, 16, QLatin1Char('0'));
    };
    return u'#' + hex(r) + hex(g) + hex(b);
}

namespace {

QString num(int v)
{
    return QString::number(v);
}

// Leaves the rect element open, so callers can add attributes such as class or stroke and must
// then call endElement themselves.
void rect(XmlWriter &xml, const QRect &r, const QString &fill)
{
    xml.startElement(QStringLiteral("rect"));
    xml.attribute(QStringLiteral("x"), num(r.x()));
    xml.attribute(QStringLiteral("y"), num(r.y()));
    xml.attribute(QStringLiteral("width"), num(r.width()));
    xml.attribute(QStringLiteral("height"), num(r.height()));
    xml.attribute(QStringLiteral("fill"), fill);
}

// A text as the picture can hold it: characters XML cannot store become U+FFFD.
QString xmlSafe(const QString &text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const char16_t u = out.at(i).unicode();
        // A matched high/low surrogate pair is kept and both halves skipped. A lone surrogate, a
        // control character other than tab, newline or carriage return, and U+FFFE or U+FFFF are
        // replaced in place, so the length stays the same.
        const bool pair = out.at(i).isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate();
        if (pair)
            ++i;
        else if (out.at(i).isSurrogate() || (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE
                 || u == 0xFFFF)
            out[i] = QChar(0xFFFD);
    }
    return out;
}

void text(XmlWriter &xml, int x, int y, const QString &value, const QString &extra = {})
{
    // Unlike rect, this writes and closes a complete element; the class attribute appears only
    // when extra is given.
    xml.startElement(QStringLiteral("text"));
    xml.attribute(QStringLiteral("x"), num(x));
    xml.attribute(QStringLiteral("y"), num(y));
    if (!extra.isEmpty())
        xml.attribute(QStringLiteral("class"), extra);
    xml.text(xmlSafe(value));
    xml.endElement();
}

// The name cut to what fits into width pixels at about 6 pixels a character.
QString fitted(const QString &name, int width)
{
    // 4 pixels are kept for padding, so a 24-pixel cell holds (24 - 4) / 6 = 3 characters and
    // anything under 10 pixels holds none.
    const int chars = (width - 4) / 6;
    if (chars <= 0)
        return {};
    if (name.size() <= chars)
        return name;
    // "Temperature" in 24 pixels keeps 2 characters plus an ellipsis, "Te…"; with room for one
    // character, only the first is kept, with no ellipsis.
    return chars == 1 ? name.left(1) : name.left(chars - 1) + QChar(0x2026);
}

} // namespace

QByteArray byteMapSvg(const Map &map, const LangTable &texts)
{
    const Layout layout(map);
    XmlWriter xml;
    xml.startElement(QStringLiteral("svg"));
    xml.attribute(QStringLiteral("xmlns"), QStringLiteral("http://www.w3.org/2000/svg"));
    xml.attribute(QStringLiteral("width"), num(layout.width));
    xml.attribute(QStringLiteral("height"), num(layout.height));
    xml.attribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(layout.width).arg(layout.height));
    xml.attribute(QStringLiteral("font-family"), QStringLiteral("DejaVu Sans, Arial, sans-serif"));
    xml.attribute(QStringLiteral("font-size"), QStringLiteral("10"));

    // The classes used below: caption, offset for right-aligned labels, name, var for variable
    // outlines and end for the area-end bar.
    xml.startElement(QStringLiteral("style"));
    xml.text(QStringLiteral(".caption{font-size:12px;font-weight:bold;fill:%1}"
                            ".offset{fill:%2;text-anchor:end}.name{fill:%1}"
                            ".var{stroke:%3;stroke-width:0.6}.end{stroke:%4;stroke-width:3}")
                 .arg(QLatin1String(Colours::Text), QLatin1String(Colours::Label), QLatin1String(Colours::Outline),
                     QLatin1String(Colours::AreaEnd)));
    xml.endElement();

    xml.startElement(QStringLiteral("defs"));
    xml.startElement(QStringLiteral("pattern"));
    xml.attribute(QStringLiteral("id"), QStringLiteral("overlap"));
    xml.attribute(QStringLiteral("patternUnits"), QStringLiteral("userSpaceOnUse"));
    xml.attribute(QStringLiteral("width"), QStringLiteral("6"));
    xml.attribute(QStringLiteral("height"), QStringLiteral("6"));
    xml.attribute(QStringLiteral("patternTransform"), QStringLiteral("rotate(45)"));
    xml.startElement(QStringLiteral("line"));
    xml.attribute(QStringLiteral("x1"), QStringLiteral("0"));
    xml.attribute(QStringLiteral("y1"), QStringLiteral("0"));
    xml.attribute(QStringLiteral("x2"), QStringLiteral("0"));
    xml.attribute(QStringLiteral("y2"), QStringLiteral("6"));
    xml.attribute(QStringLiteral("stroke"), QLatin1String(Colours::Overlap));
    xml.attribute(QStringLiteral("stroke-width"), QStringLiteral("2.5"));
    xml.endElement();
    xml.endElement();
    xml.endElement();

    // An opaque white background, so the picture looks the same on any page colour.
    xml.startElement(QStringLiteral("rect"));
    xml.attribute(QStringLiteral("width"), QStringLiteral("100%"));
    xml.attribute(QStringLiteral("height"), QStringLiteral("100%"));
    xml.attribute(QStringLiteral("fill"), QStringLiteral("#FFFFFF"));
    xml.endElement();

    for (int a = 0; a < AreaCount; ++a) {
        const Area area = Area(a);
        // The drawn part of the area itself: a negative size counts as 0, and a size above the
        // drawn count stops at it, leaving no grey cells.
        const int size = std::clamp(map.areaSize[area], 0, layout.shown[area]);
        const int shown = layout.shown[area];
        xml.startElement(QStringLiteral("g"));
        // The caption gets the area's real size, not the clamped one.
        text(xml, Layout::Margin, layout.captionTop[area] + 16, areaCaption(texts, area, map.areaSize[area]),
            QStringLiteral("caption"));

        // The cells: white inside the area, grey past its end.
        for (const QRect &r : layout.span(area, 0, size - 1)) {
            rect(xml, r, QLatin1String(Colours::Cell));
            xml.endElement();
        }
        // Empty when the whole drawn range lies inside the area.
        for (const QRect &r : layout.span(area, size, shown - 1)) {
            rect(xml, r, QLatin1String(Colours::PastEnd));
            xml.endElement();
        }
        // The grid as one path, and the offset of each line.
        QString grid;
        for (int line = 0; line < layout.lines(area); ++line) {
            const int first = line * Layout::BytesPerLine;
            const int count = std::min(Layout::BytesPerLine, shown - first);
            const QRect row = layout.cell(area, first).united(layout.cell(area, first + count - 1));
            grid += QStringLiteral("M%1 %2h%3").arg(row.x()).arg(row.y()).arg(row.width());
            // QRect's bottom() is top + height - 1, so adding 1 puts the line on the cell's lower
            // edge.
            grid += QStringLiteral("M%1 %2h%3").arg(row.x()).arg(row.bottom() + 1).arg(row.width());
            // count + 1 vertical edges close a short last line at its last cell; edges shared by
            // neighbouring lines are simply drawn twice.
            for (int i = 0; i <= count; ++i)
                grid += QStringLiteral("M%1 %2v%3").arg(row.x() + i * Layout::CellWidth).arg(row.y()).arg(row.height());
            // The offset of the line's first byte, right-aligned 4 pixels left of the grid.
            text(xml, Layout::Margin + Layout::LabelWidth - 4, row.y() + 14, num(first), QStringLiteral("offset"));
        }
        // With no bytes drawn there are no lines, and no path element is written.
        if (!grid.isEmpty()) {
            xml.startElement(QStringLiteral("path"));
            xml.attribute(QStringLiteral("d"), grid);
            xml.attribute(QStringLiteral("stroke"), QLatin1String(Colours::Grid));
            xml.attribute(QStringLiteral("stroke-width"), QStringLiteral("0.5"));
            xml.attribute(QStringLiteral("fill"), QStringLiteral("none"));
            xml.endElement();
        }

        // The variables, each in its colour, with its name in the first piece.
        for (const Variable &v : map.variables) {
            if (v.area != area)
                continue;
            // Empty for a variable that occupies no bytes or lies wholly past the drawn bytes;
            // such a variable gets no group at all.
            const std::vector<QRect> pieces = layout.shape(v);
            if (pieces.empty())
                continue;
            xml.startElement(QStringLiteral("g"));
            // The variable's table row, also shown in the hover title below.
            xml.attribute(QStringLiteral("data-row"), num(v.row));
            xml.startElement(QStringLiteral("title"));
            xml.text(xmlSafe(QStringLiteral("%1 %2: %3, %4")
                                 .arg(texts.text(Text::Variables::NumberTitle), num(v.row), v.name, v.type)));
            xml.endElement();
            for (const QRect &r : pieces) {
                rect(xml, r, variableColour(v.index));
                xml.attribute(QStringLiteral("class"), QStringLiteral("var"));
                xml.endElement();
            }
            // Only the first piece is labelled, so a span starting near a line's end may show a
            // short name; a 3-pixel bit strip gives (3 - 4) / 6 = 0 characters and no label.
            const QString label = fitted(v.name, pieces.front().width());
            if (!label.isEmpty())
                text(xml, pieces.front().x() + 3, pieces.front().y() + 14, label, QStringLiteral("name"));
            xml.endElement();
        }

        // What lies past the area's end is washed out.
        for (const QRect &r : layout.span(area, size, shown - 1)) {
            // Drawn after the variables, so the parts of variables reaching past the end look
            // faded too.
            rect(xml, r, QLatin1String(Colours::WashOut));
            xml.attribute(QStringLiteral("fill-opacity"), QStringLiteral("0.6"));
            xml.endElement();
        }

        // Shared bytes hatched in red.
        for (const QRect &r : layout.overlaps(map, area)) {
            rect(xml, r, QStringLiteral("url(#overlap)"));
            xml.attribute(QStringLiteral("stroke"), QLatin1String(Colours::Overlap));
            xml.endElement();
        }

        // The end of the area: a red bar after its last byte.
        if (map.areaSize[area] >= 0 && map.areaSize[area] <= shown) {
            const int end = map.areaSize[area];
            const QRect c =
                end == 0 ? layout.cell(area, 0) : layout.cell(area, end - 1).translated(Layout::CellWidth, 0);
            xml.startElement(QStringLiteral("line"));
            xml.attribute(QStringLiteral("class"), QStringLiteral("end"));
            xml.attribute(QStringLiteral("x1"), num(c.x()));
            // The bar reaches 2 pixels above and 3 below its cell.
            xml.attribute(QStringLiteral("y1"), num(c.y() - 2));
            xml.attribute(QStringLiteral("x2"), num(c.x()));
            xml.attribute(QStringLiteral("y2"), num(c.bottom() + 3));
            xml.endElement();
        }
        // Any variable of the area ending at or past the drawn bytes adds a note at the grid's
        // right edge on the caption line, giving shown - 1 as the last drawn offset.
        int furthest = 0;
        for (const Variable &v : map.variables)
            if (v.area == area && v.occupiesBytes())
                furthest = std::max(furthest, v.lastByte());
        if (furthest >= shown)
            text(xml, Layout::Margin + Layout::LabelWidth + Layout::BytesPerLine * Layout::CellWidth,
                layout.captionTop[area] + 16, texts.text(Text::ByteMap::NotDrawn).arg(num(shown - 1)),
                QStringLiteral("offset"));
        xml.endElement();
    }
    // Closes the svg element opened at the start.
    xml.endElement();
    QString error;
    return xml.finish(&error);
}

} // namespace DataArray

/*
 * Draws the logo, an orange rounded tile with four squares, as a pixmap, as an icon painted on
 * demand and as SVG text. The painter and the SVG writer read square positions and side from one
 * table in quarters of the size, so both outputs share their geometry; the icon engine calls
 * makerLogo for each size it is asked for.
 */
#include "gui/widgets/Logo.h"

#include "gui/widgets/FormStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace {

// Three light tesserae and one dark on a rounded tile, in quarters of the size.
struct Square
{
    qreal x, y;
    bool dark;
};
// Positions are in cells of size/4: at size 64 a cell is 16 pixels, so the squares are 19.2 wide
// at 11.2 and 33.6, with a 3.2 gap between them and a 10.2 margin to each tile edge.
constexpr Square kSquares[] = {{0.7, 0.7, false}, {2.1, 0.7, false}, {0.7, 2.1, false}, {2.1, 2.1, true}};
constexpr qreal kSquareSide = 1.2;
const QColor kDark(0x50, 0x50, 0x50);

// The logo as an icon, drawn at the size asked for when it is asked for: a start
// draws no icon the window system does not want.
class LogoIconEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        // A rect that is not square gets a logo of its shorter side at its top-left corner; the
        // rest stays unpainted.
        const int side = qMin(rect.width(), rect.height());
        painter->drawPixmap(rect.topLeft(), makerLogo(side));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return makerLogo(qMin(size.width(), size.height()));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : {16, 24, 32, 48, 64, 128, 256})
            sizes.append(QSize(side, side));
        return sizes;
    }
    // The engine holds no state, so a fresh one is a full copy.
    QIconEngine *clone() const override { return new LogoIconEngine; }
};

} // namespace

QPixmap makerLogo(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    // The tile is inset by one pixel on each side so its antialiased edge stays inside the pixmap;
    // the corner radius is size/6, about 10.7 at 64.
    tile.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    p.fillPath(tile, FormStyle::Pressed);
    // Three tesserae: the configurator's mark.
    const qreal cell = size / 4.0;
    p.setPen(Qt::NoPen);
    for (const Square &s : kSquares) {
        p.setBrush(s.dark ? kDark : QColor(Qt::white));
        p.drawRect(QRectF(cell * s.x, cell * s.y, cell * kSquareSide, cell * kSquareSide));
    }
    return pixmap;
}

QIcon makerLogoIcon()
{
    return QIcon(new LogoIconEngine);
}

QByteArray makerLogoSvg(int size)
{
    const qreal cell = size / 4.0;
    const qreal radius = size / 6.0;
    // Each %N placeholder is filled wherever it occurs, so the one size sets the width, the height
    // and the viewBox.
    QString svg =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                       "viewBox=\"0 0 %1 %1\">\n"
                       "  <rect x=\"1\" y=\"1\" width=\"%2\" height=\"%2\" rx=\"%3\" ry=\"%3\" fill=\"%4\"/>\n")
            .arg(size)
            .arg(size - 2)
            .arg(radius)
            .arg(QColor(FormStyle::Pressed).name());
    for (const Square &s : kSquares)
        svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%3\" fill=\"%4\"/>\n")
                   .arg(cell * s.x)
                   .arg(cell * s.y)
                   .arg(cell * kSquareSide)
                   .arg(s.dark ? kDark.name() : QStringLiteral("#ffffff"));
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

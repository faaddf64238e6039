/*
 * Draws a byte map of the variable table and lists its warnings beside it. ByteMapView rebuilds a
 * Map from the VariableTable and ByteCounts with build() whenever the table's data changes or the
 * model is reset. A zero-interval single-shot timer merges these into one rebuild, which hands the
 * Map to ByteMapCanvas and refills the warning list. The canvas paints each area from a Layout
 * computed from that Map, and rowAt maps clicks and tooltips back to a table row. A row chosen on
 * the canvas or through a warning is highlighted and re-emitted as rowChosen, and Save Report
 * writes an HTML commissioning report and then opens it.
 */
#include "gui/opcua/ByteMapView.h"

#include "core/common/LinkOpener.h"
#include "core/common/Ports.h"
#include "core/common/Prompts.h"
#include "core/lang/LangTable.h"
#include "core/lang/Texts.h"
#include "core/opcua/ByteMapDrawing.h"
#include "core/opcua/CommissioningReport.h"
#include "core/opcua/VariableTable.h"
#include "core/state/AppState.h"
#include "gui/widgets/FormStyle.h"
#include "gui/widgets/Labels.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

using namespace DataArray;

namespace {

// Turns one of the Colours name strings into a QColor.
QColor colour(const char *name)
{
    return QColor(QLatin1String(name));
}

} // namespace

ByteMapCanvas::ByteMapCanvas(const LangTable &texts, QWidget *parent)
    : QWidget(parent)
    , m_texts(texts)
{
    setObjectName(QStringLiteral("ByteMapCanvas"));
    setMouseTracking(false);
    // paintEvent fills the dirty rectangle with white itself, so Qt may skip erasing the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ByteMapCanvas::setMap(const Map &map)
{
    m_map = map;
    m_layout = Layout(m_map);
    // The scroll area does not resize its widget, so this fixed size is what makes the whole
    // layout scrollable.
    setFixedSize(m_layout.width, m_layout.height);
    update();
}

void ByteMapCanvas::setHighlightRow(int row)
{
    // Skips the repaint when the same row is chosen again.
    if (row == m_highlight)
        return;
    m_highlight = row;
    update();
}

QSize ByteMapCanvas::sizeHint() const
{
    return QSize(m_layout.width, m_layout.height);
}

// Returns 0 when no piece contains pos, and callers read 0 as no row. Among byte pieces, the last
// variable in order wins. A Boolean still replaces a byte hit found earlier, and a Boolean strip
// narrower than a cell then locks out any byte variable after it. For example, with byte row 5,
// Boolean row 7 on a narrow strip, then byte row 9, all under pos, the result is 7.
int ByteMapCanvas::rowAt(const QPoint &pos) const
{
    // The last drawn lies on top; a Boolean's strip is narrow, so it wins over bytes beneath it.
    int found = 0;
    bool foundBit = false;
    for (const Variable &v : m_map.variables)
        for (const QRect &r : m_layout.shape(v))
            if (r.contains(pos) && (!foundBit || v.boolean)) {
                found = v.row;
                foundBit = v.boolean && r.width() < Layout::CellWidth;
            }
    return found;
}

void ByteMapCanvas::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // Only the dirty rectangle is cleared, and the drawing below skips pieces and labels outside
    // it.
    p.fillRect(event->rect(), Qt::white);
    QFont font = this->font();
    font.setPixelSize(10);
    QFont bold = font;
    bold.setPixelSize(12);
    bold.setBold(true);
    const QFontMetrics metrics(font);

    for (int a = 0; a < AreaCount; ++a) {
        const auto area = Area(a);
        const int shown = m_layout.shown[area];
        // The area size is clamped into 0..shown for drawing: -1 becomes 0, and 300 with 256 shown
        // becomes 256. The caption still gets the raw size.
        const int size = std::clamp(m_map.areaSize[area], 0, shown);

        p.setFont(bold);
        p.setPen(colour(Colours::Text));
        p.drawText(QRect(Layout::Margin, m_layout.captionTop[area], m_layout.width, Layout::CaptionHeight),
            Qt::AlignLeft | Qt::AlignVCenter, areaCaption(m_texts, area, m_map.areaSize[area]));
        p.setFont(font);

        // Cells from the area's end up to the last shown cell get the past-end colour first; the
        // wash further down covers them again once variables are drawn.
        for (const QRect &r : m_layout.span(area, size, shown - 1))
            p.fillRect(r, colour(Colours::PastEnd));
        QList<QLine> grid;
        p.setPen(colour(Colours::Label));
        for (int line = 0; line < m_layout.lines(area); ++line) {
            const int first = line * Layout::BytesPerLine;
            const int count = std::min(Layout::BytesPerLine, shown - first);
            const QRect row = m_layout.cell(area, first).united(m_layout.cell(area, first + count - 1));
            grid.append(QLine(row.left(), row.top(), row.left() + row.width(), row.top()));
            grid.append(
                QLine(row.left(), row.top() + row.height(), row.left() + row.width(), row.top() + row.height()));
            // count + 1 vertical lines close off count cells.
            for (int i = 0; i <= count; ++i)
                grid.append(QLine(row.left() + i * Layout::CellWidth, row.top(), row.left() + i * Layout::CellWidth,
                    row.top() + row.height()));
            // The line's offset label sits in the margin to the left, so the row is widened by
            // LabelWidth before the dirty-rectangle test.
            if (event->rect().intersects(row.adjusted(-Layout::LabelWidth, 0, 0, 0)))
                p.drawText(QRect(Layout::Margin, row.top(), Layout::LabelWidth - 4, row.height()),
                    Qt::AlignRight | Qt::AlignVCenter, QString::number(first));
        }
        // A pen width of 0 draws one-pixel cosmetic lines; the whole grid goes out in one
        // drawLines call.
        p.setPen(QPen(colour(Colours::Grid), 0));
        p.drawLines(grid);

        for (const Variable &v : m_map.variables) {
            if (v.area != area)
                continue;
            const std::vector<QRect> pieces = m_layout.shape(v);
            if (pieces.empty())
                continue;
            const QColor fill(variableColour(v.index));
            for (const QRect &r : pieces) {
                if (!r.intersects(event->rect()))
                    continue;
                p.fillRect(r, fill);
                p.setPen(QPen(colour(Colours::Outline), 0));
                p.drawRect(r);
            }
            const QRect &head = pieces.front();
            // Only the first piece carries the name, and only when wider than 12 pixels; it is
            // elided to fit within 3 pixels of left inset and 2 of right.
            if (head.width() > 12 && !v.name.isEmpty() && head.intersects(event->rect())) {
                p.setPen(colour(Colours::Text));
                p.drawText(head.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(v.name, Qt::ElideRight, head.width() - 5));
            }
        }

        // What lies past the area's end is washed out.
        QColor washOut = colour(Colours::WashOut);
        // The translucent wash lets variables that run past the area's end still show through,
        // only faded.
        washOut.setAlphaF(0.6f);
        for (const QRect &r : m_layout.span(area, size, shown - 1))
            p.fillRect(r, washOut);

        QBrush hatch(colour(Colours::Overlap), Qt::BDiagPattern);
        p.setPen(QPen(colour(Colours::Overlap), 1));
        // Overlaps are drawn after everything else in the area, so the hatch stays visible on top
        // of the variables.
        for (const QRect &r : m_layout.overlaps(m_map, area)) {
            p.fillRect(r, hatch);
            p.drawRect(r);
        }

        if (m_map.areaSize[area] >= 0 && m_map.areaSize[area] <= shown) {
            const int end = m_map.areaSize[area];
            const QRect c =
                end == 0 ? m_layout.cell(area, 0) : m_layout.cell(area, end - 1).translated(Layout::CellWidth, 0);
            p.setPen(QPen(colour(Colours::AreaEnd), 3));
            p.drawLine(c.left(), c.top() - 2, c.left(), c.top() + c.height() + 2);
        }
    }

    // The highlight is drawn last over every area, one pixel outside each piece of the chosen row;
    // 0 means no highlight.
    if (m_highlight > 0) {
        p.setPen(QPen(colour(Colours::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        for (const Variable &v : m_map.variables)
            if (v.row == m_highlight)
                for (const QRect &r : m_layout.shape(v))
                    p.drawRect(r.adjusted(-1, -1, 1, 1));
    }
}

void ByteMapCanvas::mousePressEvent(QMouseEvent *event)
{
    // Only a left click on a variable emits; a click on empty cells gives row 0 and nothing is
    // emitted.
    if (event->button() == Qt::LeftButton)
        if (const int row = rowAt(event->position().toPoint()))
            emit rowChosen(row);
    QWidget::mousePressEvent(event);
}

bool ByteMapCanvas::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // Only the first variable with the hit row is described. A Boolean shows byte.bit, any
        // other type its first and last byte, followed by each warning for that row on its own
        // line.
        const int row = rowAt(help->pos());
        for (const Variable &v : m_map.variables) {
            if (v.row != row)
                continue;
            QString tip = QStringLiteral("%1 %2: %3 (%4), %5")
                              .arg(m_texts.text(Text::Variables::NumberTitle), QString::number(v.row), v.name, v.type,
                                  v.boolean ? QStringLiteral("%1.%2").arg(v.position).arg(v.startBit)
                                            : QStringLiteral("%1\u2013%2").arg(v.firstByte()).arg(v.lastByte()));
            for (int i : m_map.warningsOfRow(row))
                tip += u'\n' + warningText(m_texts, m_map.warnings[std::size_t(i)]);
            QToolTip::showText(help->globalPos(), tip, this);
            return true;
        }
        QToolTip::hideText();
        // When no variable is hit, any open tip is hidden, and true is returned so QWidget::event
        // does not handle the tooltip a second time.
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

ByteMapView::ByteMapView(
    AppState &state, Ports &ports, const VariableTable &table, const ByteCounts &counts, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
    , m_ports(ports)
    , m_table(table)
    , m_counts(counts)
    , m_refresh(new QTimer(this))
{
    setObjectName(QStringLiteral("ByteMapView"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A separate non-modal window, so the table behind it stays usable while the map follows its
    // edits.
    setModal(false);
    FormStyle::applyForm(this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    // The map takes no stretch; any extra width goes to the warnings.
    layout->addWidget(buildMapPanel(), 0);
    layout->addLayout(buildWarningsPanel(), 1);
    connectControls();

    // Set_Lang calls refresh, which gives the canvas its size through setMap, so it has to run
    // before the scroll width below is worked out from canvas->width().
    Set_Lang();
    connect(m_state.Lang_Table.notifier(), &LanguageNotifier::languageChanged, this, &ByteMapView::Set_Lang);
    // The grid keeps its whole width; the warnings take what the window gives beyond it.
    scroll->setFixedWidth(canvas->width() + 2 * scroll->frameWidth() + scroll->verticalScrollBar()->sizeHint().width());
    resize(scroll->width() + 400, 760);
}

// The canvas in a scroll area that only scrolls up and down.
QWidget *ByteMapView::buildMapPanel()
{
    canvas = new ByteMapCanvas(m_state.Lang_Table);
    scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("SB_Map"));
    scroll->setWidget(canvas);
    scroll->setWidgetResizable(false);
    scroll->setBackgroundRole(QPalette::Base);
    // The width is fixed to fit the canvas, so a horizontal bar is never needed.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return scroll;
}

// The warnings, and below them Save Report... and Close.
QLayout *ByteMapView::buildWarningsPanel()
{
    L_Warnings = new QLabel(this);
    L_Warnings->setObjectName(QStringLiteral("L_Warnings"));
    QFont bold = L_Warnings->font();
    bold.setBold(true);
    L_Warnings->setFont(bold);
    LB_Warnings = new QListWidget(this);
    LB_Warnings->setObjectName(QStringLiteral("LB_Warnings"));
    LB_Warnings->setWordWrap(true);
    FormStyle::ruledRows(LB_Warnings);

    Btn_SaveReport = new QPushButton(this);
    Btn_SaveReport->setObjectName(QStringLiteral("Btn_SaveReport"));
    Btn_Close = new QPushButton(this);
    Btn_Close->setObjectName(QStringLiteral("Btn_Close"));
    for (QPushButton *b : {Btn_SaveReport, Btn_Close}) {
        FormStyle::applyButton(b);
        b->setMinimumSize(120, 28);
        // Neither button is pressed by Enter.
        b->setAutoDefault(false);
    }

    auto *side = new QVBoxLayout;
    side->addWidget(L_Warnings);
    side->addWidget(LB_Warnings, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Btn_SaveReport);
    buttons->addStretch();
    buttons->addWidget(Btn_Close);
    side->addLayout(buttons);
    return side;
}

void ByteMapView::connectControls()
{
    // Edits come in bursts (a paste changes eleven cells): the map is built once after them.
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(0);
    connect(m_refresh, &QTimer::timeout, this, &ByteMapView::refresh);
    connect(&m_table, &QAbstractItemModel::dataChanged, this, &ByteMapView::scheduleRefresh);
    connect(&m_table, &QAbstractItemModel::modelReset, this, &ByteMapView::scheduleRefresh);
    connect(canvas, &ByteMapCanvas::rowChosen, this, [this](int row) {
        canvas->setHighlightRow(row);
        emit rowChosen(row);
    });
    connect(LB_Warnings, &QListWidget::itemClicked, this,
        [this](QListWidgetItem *item) { chooseWarning(LB_Warnings->row(item)); });
    connect(Btn_SaveReport, &QPushButton::clicked, this, &ByteMapView::Btn_SaveReportClick);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::close);
}

void ByteMapView::Set_Lang()
{
    const Labels::Label labels[] = {
        {this, Text::ByteMap::Title},
        {L_Warnings, Text::ByteMap::Warnings},
        {Btn_SaveReport, Text::ByteMap::SaveReport, Text::ByteMap::SaveReportHint},
        {Btn_Close, Text::ByteMap::Close},
    };
    Labels::set(m_state.Lang_Table, labels);
    refresh(); // the captions of the areas and the warnings
}

void ByteMapView::scheduleRefresh()
{
    m_refresh->start();
}

void ByteMapView::refresh()
{
    // A direct call, as from Set_Lang, cancels any pending shot, so the same change is not rebuilt
    // twice.
    m_refresh->stop();
    // The view keeps its own Map so that chooseWarning can reach the warnings and the variables'
    // rows after the canvas has been given its copy.
    m_map = build(m_table, m_counts);
    canvas->setMap(m_map);
    LB_Warnings->clear();
    if (m_map.warnings.empty()) {
        auto *item = new QListWidgetItem(m_state.tr(Text::ByteMap::NoWarnings), LB_Warnings);
        // Enabled but not selectable: the item only informs.
        item->setFlags(Qt::ItemIsEnabled);
        item->setForeground(colour(Colours::NoWarning));
        return;
    }
    for (const Warning &w : m_map.warnings) {
        auto *item = new QListWidgetItem(warningText(m_state.Lang_Table, w), LB_Warnings);
        item->setForeground(colour(Colours::Warning));
    }
}

void ByteMapView::chooseWarning(int i)
{
    if (i < 0 || std::size_t(i) >= m_map.warnings.size())
        return;
    const Warning &w = m_map.warnings[std::size_t(i)];
    // A warning leads to its first row; that row is highlighted on the canvas and passed on.
    const int row = w.rows.front();
    canvas->setHighlightRow(row);
    for (const Variable &v : m_map.variables)
        if (v.row == row)
            if (const std::vector<QRect> pieces = Layout(m_map).shape(v); !pieces.empty())
                scroll->ensureVisible(pieces.front().center().x(), pieces.front().center().y(), 40, 60);
    emit rowChosen(row);
}

void ByteMapView::Btn_SaveReportClick()
{
    // The proposal takes the last component of the configuration folder, so a folder named Line3
    // gives Line3-report.html.
    const QString proposed = QFileInfo(m_state.Conf_Folder).fileName() + QStringLiteral("-report.html");
    const QString path = m_ports.prompts.saveFileName(
        m_state.Conf_Folder, m_state.tr(Text::ByteMap::HtmlFiles), QStringLiteral("*.html"), proposed);
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    const ReportSource source{QFileInfo(m_state.Conf_Folder).fileName(), m_state.Conf_Folder, &m_table,
        &m_state.Lang_Table, QDateTime::currentDateTime()};
    // On failure the error is shown and nothing is opened; on success the written file is opened
    // through the link opener.
    if (const Result<void> written = writeCommissioningReport(source, path); !written) {
        m_ports.prompts.generalError(written.error());
        return;
    }
    m_ports.links.openLink(QUrl::fromLocalFile(path));
}

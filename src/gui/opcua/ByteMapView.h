#pragma once

#include "core/opcua/ByteMapDrawing.h"
#include "core/opcua/VariableFile.h"

#include <QDialog>
#include <QWidget>

#include <functional>

struct AppState;
struct Ports;
class QLabel;
class QLayout;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTimer;
class VariableTable;

// The grid of bytes itself: both areas of the data array as the core layout puts
// them, each variable in its colour, shared bytes hatched in red, each area's end
// marked with a red bar. A click on a variable chooses its row.
class ByteMapCanvas : public QWidget
{
    Q_OBJECT
public:
    ByteMapCanvas(const LangTable &texts, QWidget *parent = nullptr);

    void setMap(const DataArray::Map &map);
    void setHighlightRow(int row);
    int highlightRow() const { return m_highlight; }

    // The row of the variable drawn at pos, or 0.
    int rowAt(const QPoint &pos) const;

    QSize sizeHint() const override;

signals:
    void rowChosen(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    const LangTable &m_texts;
    DataArray::Map m_map;
    DataArray::Layout m_layout{DataArray::Map()};
    int m_highlight = 0;
};

// The "Byte Map" view of the variable editor: the canvas, the warnings beside it
// and "Save Report...". It follows the editor's table as it is edited, saved or
// not; choosing a variable or a warning selects its row in the editor's grid.
class ByteMapView : public QDialog
{
    Q_OBJECT
public:
    ByteMapView(
        AppState &state, Ports &ports, const VariableTable &table, const ByteCounts &counts, QWidget *parent = nullptr);

    void Set_Lang();

    // Builds the map again from the table; edits call it a moment later by themselves.
    void refresh();
    const DataArray::Map &map() const { return m_map; }

    // Chooses the row of warning i, as a click on it does.
    void chooseWarning(int i);
    void Btn_SaveReportClick();

    ByteMapCanvas *canvas;
    QScrollArea *scroll;
    QLabel *L_Warnings;
    QListWidget *LB_Warnings;
    QPushButton *Btn_SaveReport;
    QPushButton *Btn_Close;

signals:
    void rowChosen(int row);

private:
    QWidget *buildMapPanel();
    QLayout *buildWarningsPanel();
    void connectControls();
    void scheduleRefresh();

    AppState &m_state;
    Ports &m_ports;
    const VariableTable &m_table;
    const ByteCounts &m_counts;
    DataArray::Map m_map;
    QTimer *m_refresh;
};

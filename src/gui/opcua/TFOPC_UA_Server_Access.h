#pragma once

#include "core/opcua/VariableFile.h"

#include <QDialog>

struct AppState;
struct Ports;
class ByteMapView;
class QGridLayout;
class QPushButton;
class TitlePanel;
class VariableGrid;
class VariableGridDelegate;
class VariableTable;

// The editor of the OPC UA variable list: up to 250 variables in a table, read
// from OPC_UA_Server.xml each time the form is shown, checked against the PROFINET
// byte counts of ParGen.xml on OK and written back.
class TFOPC_UA_Server_Access : public QDialog
{
    Q_OBJECT
public:
    TFOPC_UA_Server_Access(AppState &state, Ports &ports, QWidget *parent = nullptr);

    void Set_Lang();

    // The showing sequence: empty rows, byte counts, the file, no copy available.
    void FormShow();

    void Btn_OKClick();
    void Btn_DelRowClick();
    void Btn_InsRowClick();
    void Btn_CopyRowClick();
    void Btn_PasteRowClick();
    void Btn_ByteMapClick();
    void Btn_ImportCsvClick();
    void Btn_ExportCsvClick();
    // The user chose another type in row `row`.
    void ASGComboChange(int row, const QString &type);

    // The row that has the focus (1 when no cell has it).
    int focusedRow() const;

    VariableTable &table() { return *m_table; }
    const ByteCounts &byteCounts() const { return m_counts; }
    bool copyAvailable() const { return Do_Copy; }
    // The byte map view, once Byte Map was pressed.
    ByteMapView *byteMapView() const { return m_byteMap; }
    // Selects the Name cell of a row and scrolls to it.
    void selectRow(int row);

    TitlePanel *P_Title;
    VariableGrid *ASG;
    QPushButton *Btn_OK;
    QPushButton *Btn_Cancel;
    QPushButton *Btn_DelRow;
    QPushButton *Btn_InsRow;
    QPushButton *Btn_CopyRow;
    QPushButton *Btn_PasteRow;
    QPushButton *Btn_ByteMap;
    QPushButton *Btn_ImportCsv;
    QPushButton *Btn_ExportCsv;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildButtonBand();
    void placeToolButtons(bool secondRow);
    void connectControls();
    void Init_Table();

    AppState &m_state;
    Ports &m_ports;
    VariableTable *m_table;
    VariableGridDelegate *m_delegate;
    QGridLayout *m_buttonGrid = nullptr;
    bool m_toolsOnSecondRow = false;
    ByteCounts m_counts;
    bool Do_Copy = false;
    bool m_fileUnreadable = false; // the variable file was there but could not be read
    ByteMapView *m_byteMap = nullptr;
};

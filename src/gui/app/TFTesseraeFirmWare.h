#pragma once

#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class ClickableLabel;
class TFNew_Project;
class TFOpenConf;
class TFAbout;
class TFSoftOptions;
class TFParGen;
class TFOPC_UA_Server_Access;
class TFBoot;
class TFProfinetFileName;
struct AppState;
struct Ports;

// The main window: the five workflow steps, the active configuration, the
// version-check link and the three buttons at the top right.
class TFTesseraeFirmWare : public QWidget
{
    Q_OBJECT
public:
    // FormCreate: the start-up. exeFolder is the tool folder chosen at start (the
    // executable's folder when portable; see core/state/ToolFolder.h).
    TFTesseraeFirmWare(AppState &state, Ports &ports, const QString &exeFolder, QWidget *parent = nullptr);

    // The other forms are built when first needed, each once, and then kept for the
    // rest of the run; each labels itself from the language table as it is then,
    // and relabels itself whenever the language table announces another language.
    // These return the one instance, building it on the first call.
    TFNew_Project &newProjectForm();
    TFOpenConf &openConfForm();
    TFAbout &aboutForm();
    TFSoftOptions &softOptionsForm();
    TFParGen &parGenForm();
    TFOPC_UA_Server_Access &opcUaServerAccessForm();
    TFBoot &bootForm();
    TFProfinetFileName &profinetFileNameForm();

    // Builds every form not built yet, in the program's order.
    void createForms();

    void Btn_Click(QPushButton *sender);
    void Create_New_Project();
    void Open_Project();
    void Set_Lang();
    void Update_Device();
    void PROFINET_XML();
    void Timer_UpdateTimer();
    // Switches Timer_Update on exactly while both internet options are set.
    void Update_Timer_State();
    // Writes the settings file; a failure is shown.
    void Save_Setting();

    QLabel *L_SW_Code;
    QLabel *L_SW_Desc;
    ClickableLabel *LL_Update;
    QPushButton *Btn_Info;
    QPushButton *Btn_Opz;
    QPushButton *Btn_Close;
    QFrame *Shape2;
    QLabel *L_Name_Conf;
    QLabel *L_Name_Conf_L2;
    QLabel *L_Begin;
    QLabel *L_Step[5];
    QPushButton *Btn_New;
    QPushButton *Btn_Open;
    QPushButton *Btn_Prm_Gen;
    QPushButton *Btn_OPC_UA_Server_Access;
    QPushButton *Btn_PROFINET_XML;
    QPushButton *Btn_CreateBin;
    ClickableLabel *L_Korvell;
    QFrame *Shape1;
    QTimer *Timer_Update;

    // The forms built so far (null until first needed).
    TFNew_Project *FNew_Project = nullptr;
    TFOpenConf *FOpenConf = nullptr;
    TFAbout *FAbout = nullptr;
    TFSoftOptions *FSoftOptions = nullptr;
    TFParGen *FParGen = nullptr;
    TFOPC_UA_Server_Access *FOPC_UA_Server_Access = nullptr;
    TFBoot *FBoot = nullptr;
    TFProfinetFileName *FProfinetFileName = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The construction, one piece per band of the window.
    void buildHeaderBand();
    void buildConfigurationBox();
    void buildSteps();
    void buildFooter();
    void connectControls();

    void showConfigurationLabels();
    void recoverBanks();

    AppState &m_state;
    Ports &m_ports;
    // The communication editor's panel headings in the language of start-up.
    QStringList m_startUpHeadings;
};

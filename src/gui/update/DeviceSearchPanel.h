#pragma once

#include "core/dcp/DcpClient.h"

#include <QFrame>

#include <memory>

class DcpLink;
class Prompts;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
struct AppState;

// The update dialog's device search: the PROFINET devices that answered an
// Identify-All request, one row each, a progress bar while the answers are
// collected, and the Flash button that makes the chosen device blink its LED.
// Choosing a device that has an address hands its address to the dialog.
class DeviceSearchPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int PanelHeight = 190;

    DeviceSearchPanel(AppState &state, Prompts &prompts, int width, QWidget *parent = nullptr);
    ~DeviceSearchPanel() override;

    // The link the search uses; the system's own until a test gives another.
    void setLink(DcpLink &link);

    void Set_Lang();

    // Searches on every Ethernet interface that is up; the window keeps working while
    // the answers are collected.
    void Search_Devices();
    // Makes the chosen device blink.
    void Btn_FlashClick();
    // Ends a running search or flash at its next step (the dialog closes).
    void stop() { m_stopRequested = true; }
    bool busy() const { return m_busy; }

    const QList<Dcp::Device> &devices() const { return m_devices; }

    QTreeWidget *SL_Devices;
    QProgressBar *PB_Search;
    QLabel *L_Search_Status;
    QPushButton *Btn_Flash;

signals:
    // A device was chosen: the four parts of its IP address.
    void addressChosen(const QStringList &parts);
    // A search or a flash started (true) or ended (false).
    void busyChanged(bool busy);

private:
    void showDevices();
    void deviceChosen();
    void setBusy(bool busy);
    bool keepWaiting(int elapsedMs, int totalMs);
    QString deviceHint(const Dcp::Device &device) const;

    AppState &m_state;
    Prompts &m_prompts;
    std::unique_ptr<DcpLink> m_systemLink;
    DcpLink *m_link;
    QList<Dcp::Device> m_devices;
    QStringList m_problems;
    bool m_searched = false;
    bool m_busy = false;
    bool m_stopRequested = false;
};

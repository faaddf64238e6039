#pragma once

#include "core/common/Result.h"
#include "core/dcp/DcpFrame.h"
#include "core/dcp/DcpLink.h"

#include <QList>
#include <QStringList>

#include <functional>

struct AppState;

// Finds PROFINET devices on the wire with one DCP Identify-All request and makes a
// chosen one blink its LED (the control option Signal).
//
// A device answers Identify-All after (its MAC modulo the response-delay factor) x
// 10 ms and keeps only one answer pending, so the request is sent once and the
// answers are collected for factor x 10 ms plus a margin.
class DcpClient
{
public:
    static constexpr int MarginMs = 300;
    static constexpr quint16 DefaultDelayFactor = 100; // answers spread over one second
    static constexpr int SignalTimeoutMs = 1000;

    // Called while the client waits: milliseconds gone and in all. Returning false
    // ends the wait early (the dialog was closed). The dialog lets its window work here.
    using Progress = std::function<bool(int elapsedMs, int totalMs)>;

    explicit DcpClient(DcpLink &link);

    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // How long the answers to a request with this factor are collected.
    static int collectMs(quint16 delayFactor) { return delayFactor * 10 + MarginMs; }
    // The factor whose answers fit in a collection time of windowMs (at least 1).
    static quint16 delayFactorFor(int windowMs);

    struct Discovery
    {
        QList<Dcp::Device> devices; // one per MAC, in MAC order
        QStringList problems;       // answers that could not be read, one line each, MAC first
        bool stopped = false;       // the progress callback ended the wait
    };

    // Identify-All on the named interfaces, or on every Ethernet interface that is up
    // when none is named. Fails only when the link cannot be opened or used.
    Result<Discovery> identifyAll(const QStringList &interfaceNames, quint16 delayFactor = DefaultDelayFactor);

    struct SignalReply
    {
        enum class Outcome {
            Confirmed,    // the device answered without block error
            Refused,      // it answered with a block error
            NotSupported, // it answered that it does not serve Set
            NoAnswer,     // no answer within the time-out
            Malformed,    // an answer that could not be read; problem says why
        };
        Outcome outcome = Outcome::NoAnswer;
        quint8 blockError = 0;
        QString interfaceName; // where the answer came in
        QString problem;
    };

    // Sends the Signal request (flash once) to the device on the named interfaces
    // (or every one that is up) and waits for its answer.
    Result<SignalReply> signal(
        const QStringList &interfaceNames, const QByteArray &mac, int timeoutMs = SignalTimeoutMs);

    // The Xid of the last request (each request takes a fresh one).
    quint32 lastXid() const { return m_xid; }

private:
    Result<QStringList> openLink(const QStringList &interfaceNames);
    quint32 freshXid();

    DcpLink &m_link;
    Progress m_progress;
    quint32 m_xid = 0;
};

// A failure of the link in the user's language (entries of the device search).
QString dcpFailureText(const AppState &state, const Failure &failure);
// A Signal answer in the user's language.
QString signalReplyText(const AppState &state, const DcpClient::SignalReply &reply);

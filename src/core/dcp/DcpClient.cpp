/*
 * Runs the two DCP exchanges over a DcpLink: a device search, and a request that makes one device
 * flash its LED. Each exchange opens the link on the chosen interfaces and sends one frame per
 * interface under a fresh Xid. It then polls the link in slices of at most SliceMs, decoding every
 * frame against that Xid and calling the progress callback before each slice. The link is closed
 * again on every return after it was opened. The two free functions at the end put a link failure
 * and a Signal outcome into the user's language.
 */
#include "core/dcp/DcpClient.h"

#include "core/lang/Texts.h"
#include "core/state/AppState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>

namespace {

constexpr int SliceMs = 25; // the longest wait between two progress reports

} // namespace

DcpClient::DcpClient(DcpLink &link)
    : m_link(link)
{}

quint16 DcpClient::delayFactorFor(int windowMs)
{
    // This is the inverse of collectMs(): a window of 1300 ms gives (1300 - 300) / 10 = 100, and
    // collectMs(100) is 1300 again. Any window under 320 ms gives 1.
    return quint16(std::clamp((windowMs - MarginMs) / 10, 1, Dcp::MaximumDelayFactor));
}

quint32 DcpClient::freshXid()
{
    quint32 xid = QRandomGenerator::global()->generate();
    // A new random Xid could repeat the last one. Stepping past it keeps answers still arriving
    // for the previous request from being taken as answers to this one.
    if (xid == m_xid)
        ++xid;
    m_xid = xid;
    return xid;
}

Result<QStringList> DcpClient::openLink(const QStringList &interfaceNames)
{
    const QStringList names = interfaceNames.isEmpty() ? m_link.upInterfaces() : interfaceNames;
    if (names.isEmpty())
        return Failure{QStringLiteral("No Ethernet interface is up."), DcpLink::NoInterfaceUp};
    if (Result<void> opened = m_link.open(names); !opened)
        return opened.failure();
    return names;
}

Result<DcpClient::Discovery> DcpClient::identifyAll(const QStringList &interfaceNames, quint16 delayFactor)
{
    const Result<QStringList> names = openLink(interfaceNames);
    if (!names)
        return names.failure();
    // The clamp keeps collectMs() below in step with the factor the devices were sent; a factor of
    // 0 becomes 1.
    delayFactor = quint16(std::clamp<int>(delayFactor, 1, Dcp::MaximumDelayFactor));
    const quint32 xid = freshXid();
    for (const QString &name : *names) {
        if (Result<void> sent = m_link.send(name, Dcp::identifyAllRequest(m_link.macOf(name), xid, delayFactor));
            !sent) {
            m_link.close();
            return sent.failure();
        }
    }

    Discovery discovery;
    const int total = collectMs(delayFactor);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const int elapsed = int(clock.elapsed());
        // Progress is reported before the time check, so the callback also gets the final report
        // with elapsed equal to total. If it returns false, the result is marked as stopped and
        // keeps what was found so far.
        if (m_progress && !m_progress(std::min(elapsed, total), total)) {
            discovery.stopped = true;
            break;
        }
        if (elapsed >= total)
            break;
        // Waiting at most SliceMs lets the callback run about every 25 ms, and never past the end
        // of the collection time.
        const std::optional<DcpLink::Received> received = m_link.receive(std::min(SliceMs, total - elapsed));
        if (!received)
            continue;
        Dcp::IdentifyAnswer answer = Dcp::decodeIdentifyAnswer(received->frame, xid);
        switch (answer.kind) {
        case Dcp::IdentifyAnswer::Kind::Ignored:
            break;
        case Dcp::IdentifyAnswer::Kind::Malformed:
        case Dcp::IdentifyAnswer::Kind::NotSupported:
            discovery.problems.append(
                QStringLiteral("%1 on %2: %3")
                    .arg(Dcp::macText(answer.device.mac), received->interfaceName, answer.problem));
            break;
        case Dcp::IdentifyAnswer::Kind::Device: {
            answer.device.interfaceName = received->interfaceName;
            // One device can answer more than once, for example on two interfaces. The first
            // answer is kept together with its interface, and later ones only fill in what it
            // lacks.
            const auto same = std::find_if(discovery.devices.begin(), discovery.devices.end(),
                [&](const Dcp::Device &d) { return d.mac == answer.device.mac; });
            if (same == discovery.devices.end())
                discovery.devices.append(answer.device);
            else
                same->mergeFrom(answer.device);
            break;
        }
        }
    }
    m_link.close();
    // Sorting by the MAC bytes gives the same order whatever order the answers arrived in.
    std::sort(discovery.devices.begin(), discovery.devices.end(),
        [](const Dcp::Device &a, const Dcp::Device &b) { return a.mac < b.mac; });
    return discovery;
}

Result<DcpClient::SignalReply> DcpClient::signal(
    const QStringList &interfaceNames, const QByteArray &mac, int timeoutMs)
{
    const Result<QStringList> names = openLink(interfaceNames);
    if (!names)
        return names.failure();
    const quint32 xid = freshXid();
    for (const QString &name : *names) {
        if (Result<void> sent = m_link.send(name, Dcp::signalRequest(m_link.macOf(name), mac, xid)); !sent) {
            m_link.close();
            return sent.failure();
        }
    }
    SignalReply reply;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const int elapsed = int(clock.elapsed());
        // A stop by the callback is not recorded; it ends the wait just as the time-out does, so
        // the outcome stays NoAnswer.
        if ((m_progress && !m_progress(std::min(elapsed, timeoutMs), timeoutMs)) || elapsed >= timeoutMs)
            break;
        const std::optional<DcpLink::Received> received = m_link.receive(std::min(SliceMs, timeoutMs - elapsed));
        if (!received)
            continue;
        const Dcp::SignalAnswer answer = Dcp::decodeSignalAnswer(received->frame, xid, mac);
        if (answer.kind == Dcp::SignalAnswer::Kind::Ignored)
            continue;
        // The first answer that is not ignored decides the reply and ends the wait.
        reply.interfaceName = received->interfaceName;
        if (answer.kind == Dcp::SignalAnswer::Kind::Malformed) {
            reply.outcome = SignalReply::Outcome::Malformed;
            reply.problem = answer.problem;
        } else if (answer.notSupported) {
            reply.outcome = SignalReply::Outcome::NotSupported;
        } else {
            reply.blockError = answer.blockError;
            reply.outcome = answer.blockError == 0 ? SignalReply::Outcome::Confirmed : SignalReply::Outcome::Refused;
        }
        break;
    }
    m_link.close();
    return reply;
}

QString dcpFailureText(const AppState &state, const Failure &failure)
{
    using namespace Text::DeviceSearch;
    switch (failure.entry) {
    case DcpLink::NotPermitted:
        return state.tr(NotPermitted).arg(QCoreApplication::applicationFilePath());
    case DcpLink::NoSuchInterface:
        return state.tr(NoSuchInterface).arg(failure.text);
    case DcpLink::NoInterfaceUp:
        return state.tr(NoInterfaceUp);
    case DcpLink::NotSupportedHere:
        return state.tr(NotSupportedHere);
    default:
        return failure.text;
    }
}

QString signalReplyText(const AppState &state, const DcpClient::SignalReply &reply)
{
    using namespace Text::DeviceSearch;
    using Outcome = DcpClient::SignalReply::Outcome;
    switch (reply.outcome) {
    case Outcome::Confirmed:
        return state.tr(FlashConfirmed);
    case Outcome::Refused: {
        // Block errors 1 to 6 have their own texts in consecutive entries, so error 4 takes entry
        // BlockErrorFirst + 3. Any other value is shown as its number.
        const QString reason = reply.blockError >= 1 && reply.blockError <= 6
                                   ? state.tr(BlockErrorFirst + reply.blockError - 1)
                                   : QString::number(reply.blockError);
        return state.tr(FlashRefused).arg(reason);
    }
    case Outcome::NotSupported:
        return state.tr(FlashNotSupported);
    case Outcome::NoAnswer:
        return state.tr(FlashNoAnswer);
    case Outcome::Malformed:
        return state.tr(FlashUnreadable).arg(reply.problem);
    }
    return {};
}

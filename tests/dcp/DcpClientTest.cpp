/*
 * Drives DcpClient over ScriptedDcpLink. The link's up list, respond callback and openFailure
 * decide what the client sees, and its opened and sent lists record what the client did.
 * identifyAll sends one Identify-All request per interface, collects answers for a time set by its
 * factor, merges them per MAC and keeps broken answers as problem texts. signal sends one request
 * to one device and reads its reply. Failures come back in the Result and are turned into words by
 * dcpFailureText and signalReplyText, which read from a built language table.
 */
#include "core/dcp/DcpClient.h"
#include "core/state/AppState.h"
#include "support/ScriptedDcpLink.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace DcpBytes;

namespace {

// Answers an Identify-All request as a small wire would: two devices, one of them
// answering twice with different halves of its data, one stale and one broken answer.
QList<ScriptedDcpLink::Answer> wire(const QString &, const QByteArray &request)
{
    // Bytes 6 to 11 of an Ethernet frame are its source MAC, so every scripted answer is addressed
    // back to the requesting client and carries the request's Xid.
    const QByteArray client = request.mid(6, 6);
    const quint32 xid = xidOf(request);
    // mac(1) answers twice, first with its name and later with its device ID, to test merging. The
    // mac(3) answer carries the previous Xid and must be dropped silently. The last argument of
    // the mac(4) answer sets a DCPDataLength that runs past its data, so that answer becomes a
    // problem.
    return {
        {30, identifyAnswer(client, mac(2), xid, block(2, 2, text("second")))},
        {5, identifyAnswer(client, mac(1), xid, block(2, 2, text("first")))},
        {40, identifyAnswer(client, mac(1), xid, block(2, 3, QByteArray::fromHex("0000002a0001")))},
        {10, identifyAnswer(client, mac(3), xid - 1, block(2, 2, text("stale")))},
        {20, identifyAnswer(client, mac(4), xid, block(2, 2, text("x")), 90)},
    };
}

} // namespace

TEST(DcpClient, OneRequestPerInterfaceAnswersMergedPerMacProblemsKept)
{
    ScriptedDcpLink link;
    link.up = {QStringLiteral("eth0"), QStringLiteral("eth1")};
    link.respond = wire;
    DcpClient client(link);

    QElapsedTimer clock;
    clock.start();
    // An empty interface list means every interface that is up, as the opened check below
    // confirms.
    const Result<DcpClient::Discovery> found = client.identifyAll({}, 5);
    const qint64 took = clock.elapsed();

    ASSERT_TRUE(found) << qPrintable(found.error());
    EXPECT_EQ(link.opened, link.up);
    ASSERT_EQ(link.sent.size(), 2);
    EXPECT_EQ(link.sent[0].interfaceName, QStringLiteral("eth0"));
    EXPECT_EQ(link.sent[1].interfaceName, QStringLiteral("eth1"));
    // The frame matches one built from the link's MAC, the Xid the client last used and the same
    // factor 5, so the factor goes into the request.
    EXPECT_EQ(link.sent[0].frame, Dcp::identifyAllRequest(link.macOf({}), client.lastXid(), 5));

    // Both interfaces heard both devices: still one entry per MAC, in MAC order.
    ASSERT_EQ(found->devices.size(), 2);
    // mac(1) takes its name from one answer and its IDs from another, so merging must combine
    // fields rather than keep only the latest answer.
    EXPECT_EQ(found->devices[0].mac, mac(1));
    EXPECT_EQ(found->devices[0].nameOfStation, QStringLiteral("first"));
    EXPECT_TRUE(found->devices[0].hasDeviceId);
    EXPECT_EQ(found->devices[0].vendorId, 0x2a);
    EXPECT_EQ(found->devices[1].mac, mac(2));
    EXPECT_EQ(found->devices[1].nameOfStation, QStringLiteral("second"));

    // Two problems: the broken mac(4) answer, heard once on each interface. The stale mac(3)
    // answer adds none.
    ASSERT_EQ(found->problems.size(), 2);
    EXPECT_TRUE(found->problems[0].startsWith(QStringLiteral("02:00:00:00:dc:04 on eth")))
        << qPrintable(found->problems[0]);
    EXPECT_FALSE(found->stopped);

    // The answers are collected for factor x 10 ms plus the margin, not longer.
    EXPECT_GE(took, DcpClient::collectMs(5));
    // 200 ms of slack over the computed collection time.
    EXPECT_LT(took, DcpClient::collectMs(5) + 200);
}

TEST(DcpClient, EachRequestTakesAFreshXid)
{
    ScriptedDcpLink link;
    DcpClient client(link);
    ASSERT_TRUE(client.identifyAll({QStringLiteral("eth0")}, 1));
    const quint32 first = client.lastXid();
    ASSERT_TRUE(client.identifyAll({QStringLiteral("eth0")}, 1));
    // A repeated Xid would let late answers to the first search pass the Xid check of the second.
    EXPECT_NE(client.lastXid(), first);
    EXPECT_EQ(xidOf(link.sent.last().frame), client.lastXid());
}

TEST(DcpClient, ProgressReportsAndCanStopTheSearch)
{
    ScriptedDcpLink link;
    DcpClient client(link);
    int reports = 0;
    int lastTotal = 0;
    // Returning false stops the search. Here that happens after 60 ms, long before collectMs(100),
    // which by the factor × 10 ms rule is over 1 s.
    client.setProgress([&](int elapsed, int total) {
        ++reports;
        lastTotal = total;
        return elapsed < 60;
    });
    QElapsedTimer clock;
    clock.start();
    const Result<DcpClient::Discovery> found = client.identifyAll({}, 100);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->stopped);
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_GT(reports, 2);
    // total is the full planned collection time, even though the search stopped early.
    EXPECT_EQ(lastTotal, DcpClient::collectMs(100));
}

TEST(DcpClient, LinkFailuresReachTheUserInWords)
{
    AppState state;
    // The failure and reply texts are looked up in the language table, so the default table is
    // built first.
    state.Lang_Table.Build_Default_Table();
    ScriptedDcpLink link;
    DcpClient client(link);

    link.up.clear();
    // With no interface up, the call fails before anything is opened or sent.
    Result<DcpClient::Discovery> found = client.identifyAll({});
    ASSERT_FALSE(found);
    EXPECT_EQ(dcpFailureText(state, found.failure()), QStringLiteral("No Ethernet interface is up"));

    link.openFailure = Failure{QStringLiteral("Operation not permitted"), DcpLink::NotPermitted};
    found = client.identifyAll({QStringLiteral("eth0")});
    ASSERT_FALSE(found);
    EXPECT_TRUE(dcpFailureText(state, found.failure()).contains(QStringLiteral("setcap cap_net_raw+ep ")));
    // A failed open stops the search before any frame goes out.
    EXPECT_TRUE(link.sent.isEmpty());

    link.openFailure = Failure{QStringLiteral("eth7"), DcpLink::NoSuchInterface};
    const Result<DcpClient::SignalReply> reply = client.signal({QStringLiteral("eth7")}, mac(1));
    ASSERT_FALSE(reply);
    // For NoSuchInterface the Failure text holds the interface name, and the message quotes it.
    EXPECT_EQ(dcpFailureText(state, reply.failure()), QStringLiteral("There is no network interface named eth7"));
}

TEST(DcpClient, SignalReadsTheDevicesAnswer)
{
    AppState state;
    state.Lang_Table.Build_Default_Table();
    ScriptedDcpLink link;
    link.respond = [](const QString &, const QByteArray &request) -> QList<ScriptedDcpLink::Answer> {
        // Bytes 0 to 5 are the destination, which is the device the signal request targets.
        const QByteArray device = request.left(6);
        const quint32 xid = xidOf(request);
        // A stale answer and another device's answer come first; they do not count.
        QList<ScriptedDcpLink::Answer> answers{{0, signalAnswer(request.mid(6, 6), device, xid + 1, 0)},
            {0, signalAnswer(request.mid(6, 6), mac(9), xid, 0)}};
        // mac(0) gets only the two decoys, so its case must end as NoAnswer.
        if (device != mac(0))
            answers.append({10, signalAnswer(request.mid(6, 6), device, xid, quint8(device.at(5)) - 1)});
        return answers;
    };
    DcpClient client(link);
    struct Case
    {
        quint8 last;
        DcpClient::SignalReply::Outcome outcome;
        const char *text;
    } cases[] = {
        {0, DcpClient::SignalReply::Outcome::NoAnswer, "The device did not answer"},
        {1, DcpClient::SignalReply::Outcome::Confirmed, "The device confirmed: its LED is blinking"},
        {2, DcpClient::SignalReply::Outcome::Refused, "The device refused to blink: option not supported"},
        {7, DcpClient::SignalReply::Outcome::Refused, "The device refused to blink: set not possible in operation"},
    };
    for (const Case &c : cases) {
        const Result<DcpClient::SignalReply> reply = client.signal({}, mac(c.last), 150);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->outcome, c.outcome) << int(c.last);
        EXPECT_EQ(signalReplyText(state, *reply), QLatin1String(c.text));
        // The request is unicast: its destination is the target device.
        EXPECT_EQ(link.sent.last().frame.left(6), mac(c.last));
    }
}

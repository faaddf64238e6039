#include "TestNetwork.h"
#include "core/update/IcmpEchoClient.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QtEndian>

#include <chrono>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// One request at a time: an answer from loopback carries our data back; a silent
// device (which a raw socket on loopback still shows our own request from) and an
// unusable text give no reply.
TEST(IcmpEcho, OneRequestAndItsReply)
{
    if (!inOwnNetwork())
        return;
    IcmpEchoClient client;
    const QByteArray data("127.0.0.1");
    for (const QByteArray groups : {"0 2147483647", "1 0"}) {
        SCOPED_TRACE(groups.constData());
        ASSERT_TRUE(setNetworkSetting("net/ipv4/ping_group_range", groups));
        ASSERT_TRUE(setNetworkSetting("net/ipv4/icmp_echo_ignore_all", "0"));
        QString accessError;
        EXPECT_EQ(client.pingAccess(&accessError), EchoClient::Access::Allowed) << accessError.toStdString();
        EchoClient::Reply reply;
        QString error;
        ASSERT_TRUE(client.echo(QStringLiteral("127.0.0.1"), data, 7, 400, &reply, &error)) << error.toStdString();
        EXPECT_FALSE(reply.timedOut);
        EXPECT_EQ(reply.bytesReceived, data.size());

        ASSERT_TRUE(setNetworkSetting("net/ipv4/icmp_echo_ignore_all", "1"));
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(client.echo(QStringLiteral("127.0.0.1"), data, 0, 400, &reply, &error)) << error.toStdString();
        EXPECT_TRUE(reply.timedOut);
        EXPECT_EQ(reply.bytesReceived, 0);
        EXPECT_GE(timer.elapsed(), 390);
        EXPECT_LT(timer.elapsed(), 1000);
    }

    EchoClient::Reply reply;
    QString error;
    EXPECT_FALSE(client.echo(QStringLiteral("localhost"), data, 0, 400, &reply, &error));
    EXPECT_TRUE(error.contains(QLatin1String("\"localhost\""))) << error.toStdString();

    ASSERT_TRUE(dropRawSockets());
    QString refused;
    EXPECT_EQ(client.pingAccess(&refused), EchoClient::Access::NotPermitted);
    EXPECT_TRUE(refused.contains(QLatin1String("Cannot open an ICMP socket"))) << refused.toStdString();
    EXPECT_FALSE(client.echo(QStringLiteral("127.0.0.1"), data, 0, 400, &reply, &error));
    EXPECT_EQ(error, refused);
}

namespace {

// Sends echo replies from `from` to `to` carrying every identifier a raw request of
// this process may use (the process's own number and a running count), with the
// given sequence number.
void forgeReplies(quint32 from, quint32 to, quint16 sequence)
{
    const int fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    ASSERT_GE(fd, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = qToBigEndian(from);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&source), sizeof(source)), 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = qToBigEndian(to);
    for (quint32 count = 1; count <= 2000; ++count) {
        uchar packet[12] = {0, 0, 0, 0, 0, 0, 0, 0, 'd', 'a', 't', 'a'};
        qToBigEndian(quint16((quint32(::getpid()) * 31u + count) & 0xFFFF), packet + 4);
        qToBigEndian(sequence, packet + 6);
        quint32 sum = 0;
        for (int i = 0; i < 12; i += 2)
            sum += quint32(packet[i] << 8 | packet[i + 1]);
        while (sum >> 16)
            sum = (sum & 0xFFFF) + (sum >> 16);
        qToBigEndian(quint16(~sum), packet + 2);
        ::sendto(fd, packet, sizeof(packet), 0, reinterpret_cast<sockaddr *>(&target), sizeof(target));
        if (count % 100 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(fd);
}

} // namespace

// A reply counts only when it comes from the address pinged: the same reply from
// another address is no answer (the device there stays silent).
TEST(IcmpEcho, AReplyFromAnotherAddressIsNoAnswer)
{
    if (!inOwnNetwork())
        return;
    ASSERT_TRUE(setNetworkSetting("net/ipv4/ping_group_range", "1 0")); // raw requests, identifiers of our own
    ASSERT_TRUE(setNetworkSetting("net/ipv4/icmp_echo_ignore_all", "1"));
    const quint32 pinged = 0x7F000002;  // 127.0.0.2
    const quint32 another = 0x7F000003; // 127.0.0.3
    IcmpEchoClient client;
    for (const quint32 from : {another, pinged}) {
        std::thread forger([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            forgeReplies(from, pinged, 5);
        });
        EchoClient::Reply reply;
        QString error;
        const bool sent = client.echo(QStringLiteral("127.0.0.2"), "data", 5, 1500, &reply, &error);
        forger.join();
        ASSERT_TRUE(sent) << error.toStdString();
        EXPECT_EQ(reply.timedOut, from == another) << "a reply from 127.0.0." << (from & 0xFF);
    }
}

/*
 * Checks DcpFrame's encoders and decoders byte by byte against frames built with the DcpBytes
 * helpers. Requests are compared as hex with whole expected frames. Answers go through
 * decodeIdentifyAnswer or decodeSignalAnswer, which sort each frame into a Device or Answer, or
 * into Ignored, Malformed or NotSupported, with a problem text for malformed ones. Every frame
 * uses the fixed client MAC and Xid below, so the expected bytes can be written out in full. The
 * tests cover padding, VLAN tags, odd-length blocks, blocks the decoder skips and frames cut at
 * each boundary.
 */
#include "core/dcp/DcpFrame.h"
#include "support/ScriptedDcpLink.h"

#include <gtest/gtest.h>

using namespace DcpBytes;

namespace {

// Fixed client MAC and Xid shared by every frame in this file.
const QByteArray client = QByteArray::fromHex("020000c11e47");
constexpr quint32 xid = 0x1234abcd;

} // namespace

// Counting the hex: 6 + 6 + 2 + 2 + 1 + 1 + 4 + 2 + 2 header bytes end at byte 26. The one
// four-byte block brings the frame to 30 bytes, and zeros fill it to the 60-byte Ethernet minimum.
TEST(DcpFrame, IdentifyAllRequestIsOneAllSelectorPaddedToSixtyBytes)
{
    const QByteArray expected = QByteArray::fromHex("010ecf000000"
                                                    "020000c11e47"
                                                    "8892"
                                                    "fefe"
                                                    "05"
                                                    "00"
                                                    "1234abcd"
                                                    "0080"
                                                    "0004"
                                                    "ffff0000")
                                + QByteArray(60 - 30, '\0');
    // Comparing hex strings makes a failure print both frames in readable form.
    EXPECT_EQ(Dcp::identifyAllRequest(client, xid, 0x80).toHex(), expected.toHex());
}

TEST(DcpFrame, SignalRequestIsAUnicastSetOfControlSignal)
{
    // The same 26 header bytes followed by 8 bytes of block data make 34, and zeros fill the rest
    // up to 60.
    const QByteArray expected = QByteArray::fromHex("02000000dc01"
                                                    "020000c11e47"
                                                    "8892"
                                                    "fefd"
                                                    "04"
                                                    "00"
                                                    "1234abcd"
                                                    "0000"
                                                    "0008"
                                                    "05030004"
                                                    "0000"
                                                    "0100")
                                + QByteArray(60 - 34, '\0');
    EXPECT_EQ(Dcp::signalRequest(client, mac(1), xid).toHex(), expected.toHex());
}

TEST(DcpFrame, FullAnswerGivesEveryFieldAndSkipsWhatItDoesNotShow)
{
    // The blocks mix what the decoder shows (IP, type and name of station, device ID, role) with
    // options it passes over: 0x81/7, 2/8 and an empty 0x42/1. These must be skipped without
    // error.
    const QByteArray blocks = block(1, 2, ip(0x0001, 0xC0A802CD, 0xFFFFFF00, 0xC0A80201))
                              + block(2, 1, text("CFX4410")) // odd length: a padding byte follows
                              + block(2, 2, text("line-a")) + block(2, 3, QByteArray::fromHex("0000012a4410"))
                              + block(2, 4, QByteArray::fromHex("00000100"))
                              + block(0x81, 7, QByteArray::fromHex("deadbe"))
                              + block(2, 8, QByteArray::fromHex("0000aabbccdd")) + block(0x42, 1, QByteArray());
    // Frame padding after DCPDataLength is not read as blocks.
    const QByteArray frame = identifyAnswer(client, mac(1), xid, blocks) + QByteArray::fromHex("02020009ffff");

    // Unknown blocks and the odd-length padding byte must not shift the reading of the blocks that
    // follow them.
    const Dcp::IdentifyAnswer answer = Dcp::decodeIdentifyAnswer(frame, xid);
    ASSERT_EQ(answer.kind, Dcp::IdentifyAnswer::Kind::Device) << qPrintable(answer.problem);
    const Dcp::Device &d = answer.device;
    EXPECT_EQ(d.mac, mac(1));
    EXPECT_EQ(d.nameOfStation, QStringLiteral("line-a"));
    EXPECT_EQ(d.typeOfStation, QStringLiteral("CFX4410"));
    EXPECT_TRUE(d.hasIp);
    // ip() takes each address as a 32-bit number, 0xC0A802CD here, and ipv4Text prints it dotted.
    EXPECT_EQ(Dcp::ipv4Text(d.ip), QStringLiteral("192.168.2.205"));
    EXPECT_EQ(Dcp::ipv4Text(d.mask), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(Dcp::ipv4Text(d.gateway), QStringLiteral("192.168.2.1"));
    // The first ip() value here is 0x0001. The 0x0002 used in the next test is what ipSetByDhcp
    // reports as set by DHCP.
    EXPECT_FALSE(d.ipSetByDhcp());
    // The 2/3 data 0000012a4410 gives, after its first two bytes, vendor 0x012a and then device
    // 0x4410.
    EXPECT_EQ(d.vendorId, 0x012a);
    EXPECT_EQ(d.deviceId, 0x4410);
    EXPECT_EQ(d.role, 0x01);
}

TEST(DcpFrame, AnswerShapesThatStillRead)
{
    const QByteArray name = block(2, 2, text("b"));
    const QByteArray dhcp = block(1, 2, ip(0x0002, 0x0A010203, 0xFF000000, 0x0A000001));
    // A 1/3 block carries 16 more zero bytes after address, mask and gateway. The decoder reads
    // the first three values and still fills ip.
    const QByteArray fullSuite = block(1, 3, ip(0x0001, 0x0A000005, 0xFFFF0000, 0) + QByteArray(16, '\0'));
    // The last block is odd and DCPDataLength stops before its padding byte.
    const QByteArray oddLast = name.left(name.size() - 1);
    // Inserts a four-byte 802.1Q tag at offset 12, right after the two MACs, so the decoder must
    // step past it to reach the EtherType and the DCP header.
    const QByteArray vlanTagged = identifyAnswer(client, mac(2), xid, name).insert(12, QByteArray::fromHex("81000064"));
    struct Case
    {
        const char *what;
        QByteArray frame;
        QString name;
        QString ip;
        bool dhcp;
    } cases[] = {
        {"padded to 60 bytes", identifyAnswer(client, mac(2), xid, name + dhcp, -1, 60), "b", "10.1.2.3", true},
        {"short and unpadded", identifyAnswer(client, mac(2), xid, name), "b", "", false},
        {"odd last block without padding", identifyAnswer(client, mac(2), xid, oddLast), "b", "", false},
        {"full IP suite", identifyAnswer(client, mac(2), xid, fullSuite), "", "10.0.0.5", false},
        {"VLAN tag", vlanTagged, "b", "", false},
        {"no blocks", identifyAnswer(client, mac(2), xid, {}), "", "", false},
    };
    // Each shape must still yield a Device from mac(2). The name, IP and DHCP flag show which
    // blocks were actually read.
    for (const Case &c : cases) {
        const Dcp::IdentifyAnswer answer = Dcp::decodeIdentifyAnswer(c.frame, xid);
        ASSERT_EQ(answer.kind, Dcp::IdentifyAnswer::Kind::Device) << c.what << ": " << qPrintable(answer.problem);
        EXPECT_EQ(answer.device.mac, mac(2)) << c.what;
        EXPECT_EQ(answer.device.nameOfStation, c.name) << c.what;
        EXPECT_EQ(answer.device.hasIp ? Dcp::ipv4Text(answer.device.ip) : QString(), c.ip) << c.what;
        EXPECT_EQ(answer.device.ipSetByDhcp(), c.dhcp) << c.what;
    }
}

// Each frame here must be passed over silently, not reported: wrong Xid, a frame of another kind,
// a request, a Set answer, a foreign EtherType, and frames too short for their headers.
TEST(DcpFrame, FramesThatAreNoAnswerToUsAreIgnored)
{
    const QByteArray name = block(2, 2, text("x"));
    QByteArray otherType = identifyAnswer(client, mac(3), xid, name);
    otherType[13] = 0x00; // EtherType 0x8800
    struct Case
    {
        const char *what;
        QByteArray frame;
    } cases[] = {
        {"another Xid", identifyAnswer(client, mac(3), xid + 1, name)},
        {"Hello", frame(QByteArray::fromHex("010ecf000001"), mac(3), 0xFEFC, 6, 0, xid, name, -1, 60)},
        {"our own request", Dcp::identifyAllRequest(client, xid, 1)},
        {"a Set answer", signalAnswer(client, mac(3), xid, 0)},
        {"another EtherType", otherType},
        {"cut inside the DCP header", identifyAnswer(client, mac(3), xid, name).left(20)},
        {"shorter than an Ethernet header", QByteArray(10, '\0')},
        {"empty", QByteArray()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Dcp::decodeIdentifyAnswer(c.frame, xid).kind, Dcp::IdentifyAnswer::Kind::Ignored) << c.what;
}

TEST(DcpFrame, MalformedAnswersSayWhy)
{
    QByteArray pastData = block(2, 2, text("runs-past"));
    // Byte 3 of a block is the low byte of its length, as the expected message shows. The block
    // now claims 40 bytes while holding far fewer.
    pastData[3] = 40;
    struct Case
    {
        const char *what;
        QByteArray frame;
        const char *problem;
    } cases[] = {
        {"block past the data", identifyAnswer(client, mac(4), xid, pastData), "block 2/2 of 40 bytes runs past"},
        {"DCPDataLength past the frame", identifyAnswer(client, mac(4), xid, block(2, 2, text("ab")), 110),
            "DCPDataLength of 110 bytes runs past the end of the frame"},
        {"cut block header", identifyAnswer(client, mac(4), xid, QByteArray::fromHex("0202")),
            "block header at byte 26 is cut off"},
        {"IP block too short", identifyAnswer(client, mac(4), xid, block(1, 2, QByteArray(10, '\0'))),
            "block 1/2 holds 10 bytes, fewer than the 14"},
        {"device ID too short", identifyAnswer(client, mac(4), xid, block(2, 3, QByteArray(4, '\0'))),
            "block 2/3 holds 4 bytes"},
    };
    // Blocks start at byte 26, so the lone two-byte header 0202 is cut exactly there. 14 is the
    // fewest bytes the decoder accepts in an IP block.
    for (const Case &c : cases) {
        const Dcp::IdentifyAnswer answer = Dcp::decodeIdentifyAnswer(c.frame, xid);
        EXPECT_EQ(answer.kind, Dcp::IdentifyAnswer::Kind::Malformed) << c.what;
        EXPECT_TRUE(answer.problem.contains(QLatin1String(c.problem))) << c.what << ": " << qPrintable(answer.problem);
        // A Malformed answer still carries the sender's MAC, so the caller can name the device in
        // its problem text.
        EXPECT_EQ(answer.device.mac, mac(4)) << c.what;
    }
    // Built with frame() and no blocks, this reply is classified NotSupported rather than
    // Malformed or Ignored.
    const QByteArray notSupported = frame(client, mac(5), 0xFEFF, 5, 0x05, xid, {}, -1, 60);
    EXPECT_EQ(Dcp::decodeIdentifyAnswer(notSupported, xid).kind, Dcp::IdentifyAnswer::Kind::NotSupported);
}

TEST(DcpFrame, SignalAnswers)
{
    // Block errors 0 to 6 pass through unchanged and none of them sets notSupported. That flag
    // comes from the frame, not from the block error.
    for (quint8 error = 0; error <= 6; ++error) {
        const Dcp::SignalAnswer answer = Dcp::decodeSignalAnswer(signalAnswer(client, mac(1), xid, error), xid, mac(1));
        EXPECT_EQ(answer.kind, Dcp::SignalAnswer::Kind::Answer) << int(error);
        EXPECT_EQ(answer.blockError, error);
        EXPECT_FALSE(answer.notSupported);
    }
    EXPECT_EQ(Dcp::decodeSignalAnswer(signalAnswer(client, mac(2), xid, 0), xid, mac(1)).kind,
        Dcp::SignalAnswer::Kind::Ignored); // another device
    // An Xid one below ours makes this a stale reply.
    EXPECT_EQ(Dcp::decodeSignalAnswer(signalAnswer(client, mac(1), xid - 1, 0), xid, mac(1)).kind,
        Dcp::SignalAnswer::Kind::Ignored);
    EXPECT_EQ(Dcp::decodeSignalAnswer(Dcp::signalRequest(client, mac(1), xid), xid, mac(1)).kind,
        Dcp::SignalAnswer::Kind::Ignored); // a request, not an answer

    // This blockless reply is still an Answer, but with notSupported set in place of a block
    // error.
    const Dcp::SignalAnswer notSupported =
        Dcp::decodeSignalAnswer(frame(client, mac(1), 0xFEFD, 4, 0x05, xid, {}, -1, 60), xid, mac(1));
    EXPECT_EQ(notSupported.kind, Dcp::SignalAnswer::Kind::Answer);
    EXPECT_TRUE(notSupported.notSupported);

    // A reply that holds only some other option's block, or no block at all, cannot show the
    // signal result, so it is Malformed.
    const QByteArray otherOption = frame(client, mac(1), 0xFEFD, 4, 1, xid, block(5, 4, QByteArray::fromHex("010200")));
    const QByteArray noBlock = frame(client, mac(1), 0xFEFD, 4, 1, xid, {}, -1, 60);
    EXPECT_EQ(Dcp::decodeSignalAnswer(otherOption, xid, mac(1)).kind, Dcp::SignalAnswer::Kind::Malformed);
    EXPECT_EQ(Dcp::decodeSignalAnswer(noBlock, xid, mac(1)).kind, Dcp::SignalAnswer::Kind::Malformed);
}

TEST(DcpFrame, MacTexts)
{
    const QByteArray m = QByteArray::fromHex("010ecf00a0ff");
    // Colons, dashes or no separator, either case, and surrounding spaces all give the same six
    // bytes.
    for (const char *text : {"01:0e:cf:00:a0:ff", "01-0E-CF-00-A0-FF", "010ecf00a0ff", " 01:0E:cf:00:a0:ff "})
        EXPECT_EQ(Dcp::macFromText(QLatin1String(text)), m) << text;
    // Refused texts: five bytes, mixed separators, a non-hex digit, seven bytes and empty text.
    // Each gives an empty array.
    for (const char *text : {"01:0e:cf:00:a0", "01:0e-cf:00:a0:ff", "01:0e:cf:00:a0:fg", "010ecf00a0ff00", ""})
        EXPECT_TRUE(Dcp::macFromText(QLatin1String(text)).isEmpty()) << text;
    // macText writes lower case with colons, whatever form the bytes came from.
    EXPECT_EQ(Dcp::macText(m), QStringLiteral("01:0e:cf:00:a0:ff"));
}

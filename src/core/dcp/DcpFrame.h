#pragma once

#include <QByteArray>
#include <QString>

// PROFINET DCP (Discovery and basic Configuration Protocol) frames, as this program
// sends and reads them: pure functions over whole Ethernet frames (destination and
// source MAC, an optional VLAN tag, EtherType 0x8892, then the DCP header and its
// blocks). Nothing here touches the network.
//
// DCP header after the EtherType, all numbers big-endian:
//   FrameID (2) ServiceID (1) ServiceType (1) Xid (4) ResponseDelay or Reserved (2) DCPDataLength (2)
// followed by DCPDataLength bytes of blocks, each
//   Option (1) Suboption (1) DCPBlockLength (2) data (DCPBlockLength bytes) [one padding byte when odd]
// In answers, the data of every block but the control "Response" block starts with a
// 2-byte BlockInfo. Bytes after DCPDataLength are the frame's padding.
namespace Dcp {

constexpr quint16 EtherType = 0x8892;
constexpr quint16 VlanEtherType = 0x8100;

constexpr quint16 FrameIdHello = 0xFEFC;
constexpr quint16 FrameIdGetSet = 0xFEFD;
constexpr quint16 FrameIdIdentifyRequest = 0xFEFE;
constexpr quint16 FrameIdIdentifyResponse = 0xFEFF;

constexpr quint8 ServiceGet = 3;
constexpr quint8 ServiceSet = 4;
constexpr quint8 ServiceIdentify = 5;
constexpr quint8 ServiceHello = 6;

constexpr quint8 ServiceTypeRequest = 0;
constexpr quint8 ServiceTypeResponseSuccess = 1;
constexpr quint8 ServiceTypeNotSupported = 0x04; // bit set in an answer the device could not serve

constexpr quint8 OptionIp = 1;
constexpr quint8 OptionDeviceProperties = 2;
constexpr quint8 OptionDhcp = 3;
constexpr quint8 OptionControl = 5;
constexpr quint8 OptionDeviceInitiative = 6;
constexpr quint8 OptionAll = 0xFF;

constexpr quint8 SubIpMac = 1;
constexpr quint8 SubIpParameter = 2;
constexpr quint8 SubIpFullSuite = 3;

constexpr quint8 SubDeviceVendor = 1; // type of station
constexpr quint8 SubNameOfStation = 2;
constexpr quint8 SubDeviceId = 3;
constexpr quint8 SubDeviceRole = 4;

constexpr quint8 SubControlSignal = 3;
constexpr quint8 SubControlResponse = 4;

constexpr quint8 SubAll = 0xFF;

// The multicast address every device listens to for Identify-All.
inline QByteArray identifyMulticast()
{
    return QByteArray::fromHex("010ecf000000");
}

constexpr int HeaderSize = 14;           // Ethernet: destination, source, EtherType
constexpr int DcpHeaderSize = 12;        // FrameID .. DCPDataLength
constexpr int MinimumFrameSize = 60;     // an Ethernet frame without its checksum
constexpr int MaximumDelayFactor = 6400; // devices accept 1 .. 6400

// The Signal value "flash once": the device blinks its LED for about three seconds.
constexpr quint16 SignalFlashOnce = 0x0100;

// An Identify-All request from sourceMac, padded to the minimum frame size.
QByteArray identifyAllRequest(const QByteArray &sourceMac, quint32 xid, quint16 responseDelayFactor);

// A Set request of the control option Signal, unicast to one device.
QByteArray signalRequest(const QByteArray &sourceMac, const QByteArray &deviceMac, quint32 xid);

// "01:0e:cf:00:00:00" form of a 6-byte MAC.
QString macText(const QByteArray &mac);
// Reads "01:0e:cf:00:00:00", "01-0E-CF-00-00-00" or "010ecf000000"; empty when it is none of these.
QByteArray macFromText(const QString &text);
// A dotted IPv4 address from its 32-bit value.
QString ipv4Text(quint32 address);

// One device as its Identify answer describes it.
struct Device
{
    QByteArray mac;        // 6 bytes, the answer's source address
    QString interfaceName; // where the answer came in (filled by the client)
    QString nameOfStation;
    bool hasIp = false; // the answer had an IP parameter block
    quint32 ip = 0, mask = 0, gateway = 0;
    quint16 ipBlockInfo = 0; // bit 0: IP set, bit 1: set by DHCP, bit 7: address conflict
    bool hasDeviceId = false;
    quint16 vendorId = 0, deviceId = 0;
    QString typeOfStation; // the device vendor value
    bool hasRole = false;
    quint8 role = 0; // bit 0 IO device, bit 1 IO controller, bit 2 IO multidevice, bit 3 supervisor

    bool ipSetByDhcp() const { return (ipBlockInfo & 0x0002) != 0; }
    // Fills what `other` has and this entry lacks (a second answer of the same device).
    void mergeFrom(const Device &other);
    bool operator==(const Device &) const = default;
};

// What one received frame is, for the Identify exchange with our Xid.
struct IdentifyAnswer
{
    enum class Kind {
        Ignored,      // not an Identify answer to our request: another protocol, a request, Hello, another Xid
        Device,       // a readable answer: `device` holds it
        Malformed,    // an answer to us that cannot be read: `problem` says why
        NotSupported, // the device answered that it does not serve Identify
    };
    Kind kind = Kind::Ignored;
    Device device;
    QString problem;
};

IdentifyAnswer decodeIdentifyAnswer(const QByteArray &frame, quint32 xid);

// The answer to a Signal request.
struct SignalAnswer
{
    enum class Kind { Ignored, Answer, Malformed };
    Kind kind = Kind::Ignored;
    QByteArray mac;            // who answered
    bool notSupported = false; // ServiceType says the device does not serve Set
    quint8 blockError = 0;     // 0 no error; 1 .. 6 the device's reason
    QString problem;
};

SignalAnswer decodeSignalAnswer(const QByteArray &frame, quint32 xid, const QByteArray &deviceMac);

// The block error of a control Response block, in words (English, for logs and tests).
QString blockErrorText(quint8 error);

} // namespace Dcp

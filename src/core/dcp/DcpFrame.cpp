/*
 * Builds the two DCP request frames the client sends and decodes the answers it receives, with
 * helpers for MAC and IPv4 text. Decoding starts with readHeader(), which finds the DCP part
 * behind an optional VLAN tag. readBlocks() then splits the data into option blocks, checking
 * every length. A step for each kind of answer then fills a Device or reads the Signal response.
 * Frames of another exchange come back untouched so the caller can skip them, while a frame of the
 * right exchange that cannot be read gives Malformed with a reason. Multi-byte fields are
 * big-endian throughout.
 */
#include "core/dcp/DcpFrame.h"

#include <QRegularExpression>
#include <QtEndian>

#include <optional>

namespace Dcp {

namespace {

// Callers must have checked that the bytes at..at+1 lie inside data; each caller here does so
// before reading.
quint16 read16(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(data.constData()) + at);
}

quint32 read32(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(data.constData()) + at);
}

void append16(QByteArray &out, quint16 value)
{
    out.append(char(value >> 8)).append(char(value & 0xFF));
}

void append32(QByteArray &out, quint32 value)
{
    append16(out, quint16(value >> 16));
    append16(out, quint16(value & 0xFFFF));
}

QByteArray ethernetHeader(const QByteArray &destination, const QByteArray &source)
{
    // Six bytes of destination, six of source, then the two-byte EtherType: 14 bytes in all.
    QByteArray out = destination.left(6);
    out.append(source.left(6));
    append16(out, EtherType);
    return out;
}

QByteArray padded(QByteArray frame)
{
    // Short frames are filled with zero bytes up to MinimumFrameSize. The DCPDataLength written
    // inside tells the receiver where the real data ends.
    if (frame.size() < MinimumFrameSize)
        frame.append(QByteArray(MinimumFrameSize - frame.size(), '\0'));
    return frame;
}

// The parts of a DCP frame before its blocks.
struct Header
{
    QByteArray source;
    quint16 frameId = 0;
    quint8 serviceId = 0;
    quint8 serviceType = 0;
    quint32 xid = 0;
    quint16 dataLength = 0;
    qsizetype blocksAt = 0; // offset of the first block
};

// Reads the header; nullopt when the frame is no DCP frame or too short to say
// which exchange it belongs to.
std::optional<Header> readHeader(const QByteArray &frame)
{
    if (frame.size() < HeaderSize)
        return std::nullopt;
    // Offset 12 follows the destination and source MACs. A VLAN tag puts its own type there and
    // moves the real EtherType 4 bytes on, to offset 16.
    qsizetype at = 12;
    quint16 type = read16(frame, at);
    if (type == VlanEtherType) {
        at += 4;
        if (frame.size() < at + 2)
            return std::nullopt;
        type = read16(frame, at);
    }
    if (type != EtherType)
        return std::nullopt;
    at += 2;
    if (frame.size() < at + DcpHeaderSize)
        return std::nullopt;
    Header header;
    // Measured from at, the FrameID is at 0, ServiceID at 2, ServiceType at 3, the Xid at 4 to 7
    // and DCPDataLength at 10. The source MAC is bytes 6 to 11 of the Ethernet header.
    header.source = frame.mid(6, 6);
    header.frameId = read16(frame, at);
    header.serviceId = quint8(frame.at(at + 2));
    header.serviceType = quint8(frame.at(at + 3));
    header.xid = read32(frame, at + 4);
    header.dataLength = read16(frame, at + 10);
    header.blocksAt = at + DcpHeaderSize;
    return header;
}

struct Block
{
    quint8 option = 0;
    quint8 suboption = 0;
    QByteArray data;
};

// Splits the blocks of a frame, checking every length against DCPDataLength and
// DCPDataLength against the frame. Bytes after DCPDataLength are padding.
bool readBlocks(const QByteArray &frame, const Header &header, QList<Block> *blocks, QString *problem)
{
    const qsizetype end = header.blocksAt + header.dataLength;
    if (end > frame.size()) {
        *problem = QStringLiteral("its DCPDataLength of %1 bytes runs past the end of the frame (%2 bytes left)")
                       .arg(header.dataLength)
                       .arg(frame.size() - header.blocksAt);
        return false;
    }
    qsizetype at = header.blocksAt;
    while (at < end) {
        if (end - at < 4) {
            *problem = QStringLiteral("a block header at byte %1 is cut off").arg(at);
            return false;
        }
        Block block;
        block.option = quint8(frame.at(at));
        block.suboption = quint8(frame.at(at + 1));
        const quint16 length = read16(frame, at + 2);
        at += 4;
        // Measuring against end, not the frame size, keeps a block from reaching into the padding.
        if (length > end - at) {
            *problem = QStringLiteral("block %1/%2 of %3 bytes runs past the end of the data (%4 bytes left)")
                           .arg(block.option)
                           .arg(block.suboption)
                           .arg(length)
                           .arg(end - at);
            return false;
        }
        block.data = frame.mid(at, length);
        at += length;
        // Blocks start on even offsets. With DCPDataLength 12 and a first block of length 3, that
        // block ends 7 bytes in and the next header starts at 8. After the last block, at equals
        // end and no byte is skipped.
        if ((length & 1) != 0 && at < end)
            ++at; // the padding byte after a block of odd length
        blocks->append(block);
    }
    return true;
}

QString blockText(const QByteArray &data)
{
    // For a two-byte block, which holds only BlockInfo, the text is empty. Latin-1 maps each byte
    // to one character.
    return QString::fromLatin1(data.mid(2)); // after the BlockInfo
}

// Takes one block of an Identify answer into device; false with problem when the
// block is too short for what it must hold.
bool takeIdentifyBlock(const Block &block, Device *device, QString *problem)
{
    auto needs = [&](qsizetype size) {
        if (block.data.size() >= size)
            return true;
        *problem = QStringLiteral("block %1/%2 holds %3 bytes, fewer than the %4 it needs")
                       .arg(block.option)
                       .arg(block.suboption)
                       .arg(block.data.size())
                       .arg(size);
        return false;
    };
    if (block.option == OptionIp && (block.suboption == SubIpParameter || block.suboption == SubIpFullSuite)) {
        // The block needs 14 bytes: the two-byte BlockInfo, then address, mask and gateway of four
        // bytes each.
        if (!needs(14))
            return false;
        // The IP parameter block always wins. The full-suite block is used only when no IP is
        // known yet, so the result is the same in either block order.
        if (block.suboption == SubIpParameter || !device->hasIp) {
            device->hasIp = true;
            device->ipBlockInfo = read16(block.data, 0);
            device->ip = read32(block.data, 2);
            device->mask = read32(block.data, 6);
            device->gateway = read32(block.data, 10);
        }
    } else if (block.option == OptionDeviceProperties) {
        switch (block.suboption) {
        case SubDeviceVendor:
            if (!needs(2))
                return false;
            device->typeOfStation = blockText(block.data);
            break;
        case SubNameOfStation:
            if (!needs(2))
                return false;
            device->nameOfStation = blockText(block.data);
            break;
        case SubDeviceId:
            // The block needs 6 bytes: BlockInfo, then the 16-bit vendor ID and the 16-bit device
            // ID.
            if (!needs(6))
                return false;
            device->hasDeviceId = true;
            device->vendorId = read16(block.data, 2);
            device->deviceId = read16(block.data, 4);
            break;
        case SubDeviceRole:
            if (!needs(3))
                return false;
            device->hasRole = true;
            device->role = quint8(block.data.at(2)); // a reserved byte follows
            break;
        default:
            break; // device options, alias name, instance, OEM ID: not shown
        }
    }
    // Everything else, manufacturer-specific options (0x80 .. 0xFE) among them, is skipped.
    return true;
}

} // namespace

QByteArray identifyAllRequest(const QByteArray &sourceMac, quint32 xid, quint16 responseDelayFactor)
{
    // The request goes to the Identify multicast address. responseDelayFactor takes the two bytes
    // after the Xid, and the single All/All block with length 0 makes up the 4 bytes of data.
    QByteArray frame = ethernetHeader(identifyMulticast(), sourceMac);
    append16(frame, FrameIdIdentifyRequest);
    frame.append(char(ServiceIdentify)).append(char(ServiceTypeRequest));
    append32(frame, xid);
    append16(frame, responseDelayFactor);
    append16(frame, 4); // DCPDataLength: one block without data
    frame.append(char(OptionAll)).append(char(SubAll));
    append16(frame, 0);
    return padded(frame);
}

QByteArray signalRequest(const QByteArray &sourceMac, const QByteArray &deviceMac, quint32 xid)
{
    QByteArray frame = ethernetHeader(deviceMac, sourceMac);
    append16(frame, FrameIdGetSet);
    frame.append(char(ServiceSet)).append(char(ServiceTypeRequest));
    append32(frame, xid);
    append16(frame, 0); // reserved
    // The 8 bytes of data are the 4-byte Control/Signal block header plus its 4 bytes of
    // BlockQualifier and signal value.
    append16(frame, 8); // DCPDataLength
    frame.append(char(OptionControl)).append(char(SubControlSignal));
    append16(frame, 4);
    append16(frame, 0); // BlockQualifier: reserved
    append16(frame, SignalFlashOnce);
    return padded(frame);
}

QString macText(const QByteArray &mac)
{
    // The result is lower-case hex pairs joined by colons, as toHex() writes them, for example
    // "aa:bb:cc:dd:ee:ff".
    return QString::fromLatin1(mac.toHex(':'));
}

QByteArray macFromText(const QString &text)
{
    // The backreference \1 makes all five separators the same, so "aa:bb:cc:dd:ee:ff" and
    // "aa-bb-cc-dd-ee-ff" pass while "aa:bb-cc:dd:ee:ff" does not. Blanks around the text are
    // trimmed first, and text matching neither form gives an empty array.
    static const QRegularExpression separated(
        QStringLiteral("^[0-9a-fA-F]{2}([:-])[0-9a-fA-F]{2}(\\1[0-9a-fA-F]{2}){4}$"));
    static const QRegularExpression plain(QStringLiteral("^[0-9a-fA-F]{12}$"));
    const QString trimmed = text.trimmed();
    if (separated.match(trimmed).hasMatch()) {
        QString digits = trimmed;
        digits.remove(u':').remove(u'-');
        return QByteArray::fromHex(digits.toLatin1());
    }
    if (plain.match(trimmed).hasMatch())
        return QByteArray::fromHex(trimmed.toLatin1());
    return {};
}

QString ipv4Text(quint32 address)
{
    // The address is held with its first octet in the top byte, as read32() returns it from the
    // frame.
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

void Device::mergeFrom(const Device &other)
{
    // Fields this device already has are kept. Only empty or absent ones are taken from other, and
    // each group of values is taken as a whole.
    if (nameOfStation.isEmpty())
        nameOfStation = other.nameOfStation;
    if (!hasIp && other.hasIp) {
        hasIp = true;
        ip = other.ip;
        mask = other.mask;
        gateway = other.gateway;
        ipBlockInfo = other.ipBlockInfo;
    }
    if (!hasDeviceId && other.hasDeviceId) {
        hasDeviceId = true;
        vendorId = other.vendorId;
        deviceId = other.deviceId;
    }
    if (typeOfStation.isEmpty())
        typeOfStation = other.typeOfStation;
    if (!hasRole && other.hasRole) {
        hasRole = true;
        role = other.role;
    }
}

IdentifyAnswer decodeIdentifyAnswer(const QByteArray &frame, quint32 xid)
{
    IdentifyAnswer answer;
    const std::optional<Header> header = readHeader(frame);
    // A frame of another exchange, or an answer to an older request with a different Xid, is
    // returned untouched.
    if (!header || header->frameId != FrameIdIdentifyResponse || header->serviceId != ServiceIdentify
        || header->xid != xid)
        return answer;
    // The not-supported flag is tested before the response type, so such an answer is reported
    // whatever the type bits say.
    if ((header->serviceType & ServiceTypeNotSupported) != 0) {
        answer.kind = IdentifyAnswer::Kind::NotSupported;
        answer.device.mac = header->source;
        answer.problem = QStringLiteral("the device does not support Identify");
        return answer;
    }
    if ((header->serviceType & 0x03) != ServiceTypeResponseSuccess)
        return answer; // a request under the answers' frame ID is none of our business

    answer.device.mac = header->source;
    QList<Block> blocks;
    QString problem;
    // Blocks are taken in order, and the first one that is too short stops the reading; its reason
    // becomes the answer's problem.
    bool readable = readBlocks(frame, *header, &blocks, &problem);
    for (qsizetype i = 0; readable && i < blocks.size(); ++i)
        readable = takeIdentifyBlock(blocks.at(i), &answer.device, &problem);
    if (!readable) {
        answer.kind = IdentifyAnswer::Kind::Malformed;
        answer.problem = problem;
        return answer;
    }
    answer.kind = IdentifyAnswer::Kind::Device;
    return answer;
}

SignalAnswer decodeSignalAnswer(const QByteArray &frame, quint32 xid, const QByteArray &deviceMac)
{
    SignalAnswer answer;
    const std::optional<Header> header = readHeader(frame);
    // Unlike Identify, this requires the response-success type before the not-supported flag is
    // looked at. The answer must also come from the device that was asked.
    if (!header || header->frameId != FrameIdGetSet || header->serviceId != ServiceSet || header->xid != xid
        || header->source != deviceMac || (header->serviceType & 0x03) != ServiceTypeResponseSuccess)
        return answer;
    answer.mac = header->source;
    if ((header->serviceType & ServiceTypeNotSupported) != 0) {
        answer.kind = SignalAnswer::Kind::Answer;
        answer.notSupported = true;
        return answer;
    }
    QList<Block> blocks;
    QString problem;
    if (!readBlocks(frame, *header, &blocks, &problem)) {
        answer.kind = SignalAnswer::Kind::Malformed;
        answer.problem = problem;
        return answer;
    }
    for (const Block &block : blocks) {
        // Only the first Control/Response block counts. Its data names the option and suboption it
        // answers, then the block error byte, so it needs at least 3 bytes and must name
        // Control/Signal.
        if (block.option != OptionControl || block.suboption != SubControlResponse)
            continue;
        if (block.data.size() < 3 || quint8(block.data.at(0)) != OptionControl
            || quint8(block.data.at(1)) != SubControlSignal) {
            answer.kind = SignalAnswer::Kind::Malformed;
            answer.problem = QStringLiteral("its response block does not answer the Signal request");
            return answer;
        }
        answer.kind = SignalAnswer::Kind::Answer;
        answer.blockError = quint8(block.data.at(2));
        return answer;
    }
    answer.kind = SignalAnswer::Kind::Malformed;
    answer.problem = QStringLiteral("it holds no response block");
    return answer;
}

QString blockErrorText(quint8 error)
{
    // Codes 0 to 6 have English texts; any other code is shown as "error N".
    switch (error) {
    case 0:
        return QStringLiteral("no error");
    case 1:
        return QStringLiteral("option not supported");
    case 2:
        return QStringLiteral("suboption not supported or no data set available");
    case 3:
        return QStringLiteral("suboption not set");
    case 4:
        return QStringLiteral("resource error");
    case 5:
        return QStringLiteral("set not possible for local reasons");
    case 6:
        return QStringLiteral("set not possible in operation");
    default:
        return QStringLiteral("error %1").arg(error);
    }
}

} // namespace Dcp

#pragma once

#include "core/dcp/DcpLink.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QThread>

#include <deque>
#include <functional>

// DCP frames written byte by byte for tests, independent of the program's codec.
namespace DcpBytes {

inline QByteArray be16(quint16 v)
{
    return QByteArray(1, char(v >> 8)) + QByteArray(1, char(v & 0xFF));
}

inline QByteArray be32(quint32 v)
{
    return be16(quint16(v >> 16)) + be16(quint16(v));
}

// Option, suboption, length, data and the padding byte when the data's length is odd.
inline QByteArray block(quint8 option, quint8 sub, const QByteArray &data)
{
    QByteArray b = QByteArray(1, char(option)) + QByteArray(1, char(sub)) + be16(quint16(data.size())) + data;
    if (data.size() % 2)
        b.append('\0');
    return b;
}

// A text block's data: BlockInfo 0, then the text.
inline QByteArray text(const char *s)
{
    return QByteArray(2, '\0') + QByteArray(s);
}

inline QByteArray ip(quint16 blockInfo, quint32 address, quint32 mask, quint32 gateway)
{
    return be16(blockInfo) + be32(address) + be32(mask) + be32(gateway);
}

// A DCP frame from `from` to `to`; dataLength < 0 takes the blocks' length; the
// frame is padded with zeros to padTo bytes.
inline QByteArray frame(const QByteArray &to, const QByteArray &from, quint16 frameId, quint8 service, quint8 type,
    quint32 xid, const QByteArray &blocks, int dataLength = -1, int padTo = 0)
{
    QByteArray f = to + from + be16(0x8892) + be16(frameId) + QByteArray(1, char(service)) + QByteArray(1, char(type))
                   + be32(xid) + be16(0) + be16(quint16(dataLength < 0 ? blocks.size() : dataLength)) + blocks;
    if (f.size() < padTo)
        f.append(QByteArray(padTo - f.size(), '\0'));
    return f;
}

// An Identify answer (success) of device to client.
inline QByteArray identifyAnswer(const QByteArray &client, const QByteArray &device, quint32 xid,
    const QByteArray &blocks, int dataLength = -1, int padTo = 0)
{
    return frame(client, device, 0xFEFF, 5, 1, xid, blocks, dataLength, padTo);
}

inline QByteArray signalAnswer(const QByteArray &client, const QByteArray &device, quint32 xid, quint8 error)
{
    return frame(client, device, 0xFEFD, 4, 1, xid, block(5, 4, QByteArray::fromHex("0503") + char(error)), -1, 60);
}

inline QByteArray mac(quint8 last)
{
    return QByteArray::fromHex("02000000dc") + QByteArray(1, char(last));
}

// The Xid of a request frame.
inline quint32 xidOf(const QByteArray &request)
{
    const auto *p = reinterpret_cast<const uchar *>(request.constData()) + 18;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

} // namespace DcpBytes

// A raw link that answers from a script: every frame sent is recorded and handed to
// `respond`, whose frames come back from receive(), each after its delay.
class ScriptedDcpLink : public DcpLink
{
public:
    struct Answer
    {
        int delayMs = 0;
        QByteArray frame;
    };

    QStringList up{QStringLiteral("eth0")};
    std::optional<Failure> openFailure;
    QList<Received> sent;
    QStringList opened;
    std::function<QList<Answer>(const QString &interfaceName, const QByteArray &frame)> respond;

    QStringList upInterfaces() override { return up; }
    Result<void> open(const QStringList &names) override
    {
        if (openFailure)
            return *openFailure;
        opened = names;
        m_clock.start();
        return {};
    }
    QByteArray macOf(const QString &) const override { return QByteArray::fromHex("020000c11e47"); }
    Result<void> send(const QString &interfaceName, const QByteArray &frame) override
    {
        sent.append({interfaceName, frame});
        if (respond)
            for (const Answer &a : respond(interfaceName, frame))
                m_pending.push_back({m_clock.elapsed() + a.delayMs, {interfaceName, a.frame}});
        return {};
    }
    std::optional<Received> receive(int timeoutMs) override
    {
        const qint64 until = m_clock.elapsed() + timeoutMs;
        for (;;) {
            for (auto i = m_pending.begin(); i != m_pending.end(); ++i)
                if (i->first <= m_clock.elapsed()) {
                    Received r = i->second;
                    m_pending.erase(i);
                    return r;
                }
            if (m_clock.elapsed() >= until)
                return std::nullopt;
            QThread::msleep(2);
        }
    }
    void close() override { m_pending.clear(); }

private:
    QElapsedTimer m_clock;
    std::deque<std::pair<qint64, Received>> m_pending;
};

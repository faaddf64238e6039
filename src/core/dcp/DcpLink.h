#pragma once

#include "core/common/Result.h"
#include "core/lang/Texts.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The raw Ethernet link that DCP frames travel on: whole frames (from the destination
// MAC on, without the checksum) of EtherType 0x8892, sent on and received from named
// interfaces. The program uses the system's link (systemDcpLink); tests use a scripted one.
class DcpLink
{
public:
    // Failure::entry of open() tells these apart from other failures.
    // The entries that say them in the user's language.
    static constexpr int NotPermitted = Text::DeviceSearch::NotPermitted;       // the program may not open raw links
    static constexpr int NoSuchInterface = Text::DeviceSearch::NoSuchInterface; // Failure::text: the name
    static constexpr int NoInterfaceUp = Text::DeviceSearch::NoInterfaceUp;
    static constexpr int NotSupportedHere = Text::DeviceSearch::NotSupportedHere;

    struct Received
    {
        QString interfaceName;
        QByteArray frame;
    };

    virtual ~DcpLink() = default;

    // The Ethernet interfaces that are up (loopback excepted), by name.
    virtual QStringList upInterfaces() = 0;
    // Opens the link on these interfaces; replaces what was open before.
    virtual Result<void> open(const QStringList &interfaceNames) = 0;
    // The hardware address of an open interface (6 bytes).
    virtual QByteArray macOf(const QString &interfaceName) const = 0;
    virtual Result<void> send(const QString &interfaceName, const QByteArray &frame) = 0;
    // The next DCP frame that came in on an open interface (our own sent frames
    // excepted), waiting up to timeoutMs; nullopt when none came.
    virtual std::optional<Received> receive(int timeoutMs) = 0;
    virtual void close() = 0;
};

/*
 * Provides the system's DCP link. On Linux it is a PacketLink that holds one raw AF_PACKET socket
 * per opened interface, bound to EtherType 0x8892; on other systems it is a stub that refuses
 * open() and send(). open() first closes whatever was open, then opens every named interface and
 * undoes all of them if one fails. send() writes to the socket of the named interface, and
 * receive() polls every socket until a frame arrives that this host did not send, or until the
 * timeout passes. upInterfaces() lists candidate interfaces through short-lived ioctl calls and
 * does not depend on any open socket.
 */
#include "core/dcp/SystemDcpLink.h"

#include "core/dcp/DcpFrame.h"

#include <QDeadlineTimer>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>
#endif

namespace {

#ifdef Q_OS_LINUX

// The wired Ethernet interfaces that are up, loopback and wireless left out.
QStringList upEthernetInterfaces()
{
    QStringList names;
    // A plain datagram socket is needed only as a handle for the interface ioctls; if it cannot be
    // created, the list comes back empty.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return names;
    if (struct if_nameindex *const all = ::if_nameindex()) {
        // The array from if_nameindex ends with an entry whose index is 0 and whose name is null.
        for (const struct if_nameindex *i = all; i->if_index != 0 && i->if_name; ++i) {
            ifreq request{};
            // At most IFNAMSIZ - 1 bytes are copied, so the zeroed last byte keeps the name
            // terminated; a longer name is cut short.
            std::strncpy(request.ifr_name, i->if_name, IFNAMSIZ - 1);
            // Interfaces whose flags cannot be read are skipped, as are interfaces that are down
            // or are loopback.
            if (::ioctl(fd, SIOCGIFFLAGS, &request) != 0 || !(request.ifr_flags & IFF_UP)
                || (request.ifr_flags & IFF_LOOPBACK))
                continue;
            // The same request is reused, since ifr_name still holds the name; only interfaces
            // with the Ethernet hardware type are kept.
            if (::ioctl(fd, SIOCGIFHWADDR, &request) != 0 || request.ifr_hwaddr.sa_family != ARPHRD_ETHER)
                continue;
            const QString name = QString::fromLocal8Bit(i->if_name);
            const QString device = QStringLiteral("/sys/class/net/%1/").arg(name);
            // Wireless devices expose one of these sysfs entries, so finding either one drops the
            // interface.
            if (QFileInfo::exists(device + QStringLiteral("wireless"))
                || QFileInfo::exists(device + QStringLiteral("phy80211")))
                continue;
            names.append(name);
        }
        ::if_freenameindex(all);
    }
    ::close(fd);
    return names;
}

class PacketLink : public DcpLink
{
public:
    // Closes every socket that is still open.
    ~PacketLink() override { close(); }

    QStringList upInterfaces() override { return upEthernetInterfaces(); }

    Result<void> open(const QStringList &interfaceNames) override
    {
        // Because everything is closed first, a failed open() leaves nothing open, not even the
        // interfaces that were open before.
        close();
        if (interfaceNames.isEmpty())
            return Failure{QStringLiteral("No Ethernet interface is up."), DcpLink::NoInterfaceUp};
        // All or nothing: the first interface that cannot be opened closes those already opened
        // and returns its failure.
        for (const QString &name : interfaceNames) {
            Result<void> opened = openOne(name);
            if (!opened) {
                close();
                return opened;
            }
        }
        return {};
    }

    // Gives an empty array for a name that is not open.
    QByteArray macOf(const QString &interfaceName) const override
    {
        for (const Socket &s : m_sockets)
            if (s.name == interfaceName)
                return s.mac;
        return {};
    }

    Result<void> send(const QString &interfaceName, const QByteArray &frame) override
    {
        for (const Socket &s : m_sockets) {
            if (s.name != interfaceName)
                continue;
            // A single send call; a partial write counts as failure, and the system's errno text
            // is reported.
            const ssize_t sent = ::send(s.fd, frame.constData(), size_t(frame.size()), 0);
            if (sent == ssize_t(frame.size()))
                return {};
            return Failure{
                QStringLiteral("Cannot send on %1: %2").arg(s.name, QString::fromLocal8Bit(std::strerror(errno)))};
        }
        // The name is not among the open sockets.
        return Failure{interfaceName, DcpLink::NoSuchInterface};
    }

    std::optional<Received> receive(int timeoutMs) override
    {
        // The deadline is fixed once, so retries after EINTR or after an outgoing frame do not
        // lengthen the total wait. For example, with timeoutMs 500 and 200 ms already spent, poll
        // gets 300. A negative timeoutMs gives a remaining time of -1, which is clamped to 0, so
        // poll does not wait.
        const QDeadlineTimer deadline(timeoutMs);
        std::vector<pollfd> polls;
        for (const Socket &s : m_sockets)
            polls.push_back(pollfd{s.fd, POLLIN, 0});
        // With no open socket there is nothing to wait for.
        if (polls.empty())
            return std::nullopt;
        for (;;) {
            const int left = int(deadline.remainingTime());
            const int ready = ::poll(polls.data(), nfds_t(polls.size()), qMax(left, 0));
            if (ready < 0 && errno == EINTR)
                continue;
            // Both a timeout (0) and any poll error other than EINTR end with no frame.
            if (ready <= 0)
                return std::nullopt;
            // polls was filled in the order of m_sockets, so index i names the same interface in
            // both; the first ready socket in that order wins, and any others stay ready for the
            // next call.
            for (size_t i = 0; i < polls.size(); ++i) {
                if ((polls[i].revents & POLLIN) == 0)
                    continue;
                // Buffer of 2048 bytes; a longer frame would be cut to that size.
                QByteArray frame(2048, '\0');
                sockaddr_ll from{};
                socklen_t fromSize = sizeof from;
                // MSG_DONTWAIT makes a socket that no longer has data return an error at once
                // instead of blocking.
                const ssize_t got = ::recvfrom(polls[i].fd, frame.data(), size_t(frame.size()), MSG_DONTWAIT,
                    reinterpret_cast<sockaddr *>(&from), &fromSize);
                if (got < 0 || from.sll_pkttype == PACKET_OUTGOING)
                    continue; // nothing after all, or a frame we sent ourselves
                frame.truncate(got);
                return Received{m_sockets[i].name, frame};
            }
            // When every ready socket gave only outgoing frames or errors, poll runs again with
            // whatever time is left.
            if (deadline.hasExpired())
                return std::nullopt;
        }
    }

    void close() override
    {
        for (const Socket &s : m_sockets)
            ::close(s.fd);
        m_sockets.clear();
    }

private:
    struct Socket
    {
        QString name;
        int fd = -1;
        QByteArray mac;
    };

    Result<void> openOne(const QString &name)
    {
        const QByteArray local = name.toLocal8Bit();
        // A name of IFNAMSIZ bytes or more is treated as unknown without asking the system, which
        // also keeps the memcpy below inside ifr_name.
        const unsigned index = local.size() < IFNAMSIZ ? ::if_nametoindex(local.constData()) : 0;
        if (index == 0)
            return Failure{name, DcpLink::NoSuchInterface};
        // The protocol is in network byte order, so the kernel delivers only DCP frames to this
        // socket.
        const int fd = ::socket(AF_PACKET, SOCK_RAW | SOCK_CLOEXEC, htons(Dcp::EtherType));
        if (fd < 0) {
            // errno is saved before strerror or other calls can change it.
            const int error = errno;
            // Permission errors become NotPermitted, with the system's reason as the text.
            if (error == EPERM || error == EACCES)
                return Failure{QString::fromLocal8Bit(std::strerror(error)), DcpLink::NotPermitted};
            return Failure{
                QStringLiteral("Cannot open a raw socket: %1").arg(QString::fromLocal8Bit(std::strerror(error)))};
        }
        sockaddr_ll address{};
        address.sll_family = AF_PACKET;
        address.sll_protocol = htons(Dcp::EtherType);
        address.sll_ifindex = int(index);
        ifreq request{};
        // The value-initialised request supplies the terminating zero, because the name is shorter
        // than IFNAMSIZ.
        std::memcpy(request.ifr_name, local.constData(), size_t(local.size()));
        // bind ties the socket to one interface and the DCP EtherType; the ioctl then reads that
        // interface's hardware address.
        if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::ioctl(fd, SIOCGIFHWADDR, &request) != 0) {
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return Failure{QStringLiteral("Cannot use the interface %1: %2").arg(name, reason)};
        }
        if (request.ifr_hwaddr.sa_family != ARPHRD_ETHER) {
            ::close(fd);
            return Failure{QStringLiteral("%1 is not an Ethernet interface.").arg(name)};
        }
        // The first six bytes of sa_data are the Ethernet MAC address.
        m_sockets.push_back(Socket{name, fd, QByteArray(request.ifr_hwaddr.sa_data, 6)});
        return {};
    }

    std::vector<Socket> m_sockets;
};

#else

// No raw link on this system yet. Windows would use Npcap, whose own list of
// adapters would then name the interfaces.
class PacketLink : public DcpLink
{
public:
    // Stub: it lists no interfaces, fails on open and send, and never receives anything.
    QStringList upInterfaces() override { return {}; }
    Result<void> open(const QStringList &) override
    {
        return Failure{
            QStringLiteral("The network search is not supported on this system."), DcpLink::NotSupportedHere};
    }
    QByteArray macOf(const QString &) const override { return {}; }
    Result<void> send(const QString &, const QByteArray &) override
    {
        return Failure{
            QStringLiteral("The network search is not supported on this system."), DcpLink::NotSupportedHere};
    }
    std::optional<Received> receive(int) override { return std::nullopt; }
    void close() override {}
};

#endif

} // namespace

// Returns a fresh link with nothing open; callers must call open() before send() or receive() can
// do anything.
std::unique_ptr<DcpLink> systemDcpLink()
{
    return std::make_unique<PacketLink>();
}

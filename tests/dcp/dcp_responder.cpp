// A stand-in for a wire full of PROFINET devices, for the discovery tests. It runs in
// a network namespace of the test, on one end of a veth pair, and answers DCP
// requests from made-up device MACs. Written from the protocol's frame layout
// with its own byte handling, independent of the program's codec.
//
//     dcp_responder IFNAME
//
// Prints "ready" once it listens. On an Identify-All request it sends, each after
// (MAC mod response-delay factor) x 10 ms:
//   02:00:00:0d:c0:01  a full answer (IP set, an odd-length type of station, name, IDs,
//                      role, device options, a manufacturer-specific block, DHCP and
//                      alias blocks), sent twice
//   02:00:00:0d:c0:02  IP set by DHCP and an odd-length name, the frame padded to 60
//                      bytes after DCPDataLength
//   02:00:00:0d:c0:03  a name only, in an unpadded 34-byte frame
//   02:00:00:0d:c0:04  an answer with another Xid
//   02:00:00:0d:c0:05  a Hello frame
//   02:00:00:0d:c0:06  a block running past the frame
//   02:00:00:0d:c0:07  a DCPDataLength larger than the frame
//   02:00:00:0d:c0:08  the ServiceType "not supported"
// On a Signal request (Set, control option Signal) it answers:
//   02:00:00:0d:c0:01  block error 0
//   02:00:00:0d:e0:0N  block error N (1 .. 6)
//   02:00:00:0d:c0:08  the ServiceType "not supported"
// and leaves every other MAC silent.
#include <arpa/inet.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr uint16_t kEtherType = 0x8892;

void put16(Bytes &b, uint16_t v)
{
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}

void put32(Bytes &b, uint32_t v)
{
    put16(b, uint16_t(v >> 16));
    put16(b, uint16_t(v));
}

uint16_t get16(const uint8_t *p)
{
    return uint16_t(p[0] << 8 | p[1]);
}

uint32_t get32(const uint8_t *p)
{
    return uint32_t(get16(p)) << 16 | get16(p + 2);
}

Bytes mac(uint8_t b4, uint8_t b5)
{
    return {0x02, 0x00, 0x00, 0x0d, b4, b5};
}

// One block: option, suboption, length, data and the padding byte when odd.
Bytes block(uint8_t option, uint8_t sub, const Bytes &data)
{
    Bytes b{option, sub};
    put16(b, uint16_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    if (data.size() % 2 != 0)
        b.push_back(0);
    return b;
}

// Data that starts with a BlockInfo of 0.
Bytes info(const std::string &text)
{
    Bytes b{0, 0};
    b.insert(b.end(), text.begin(), text.end());
    return b;
}

Bytes ipData(uint16_t blockInfo, uint32_t ip, uint32_t mask, uint32_t gateway)
{
    Bytes b;
    put16(b, blockInfo);
    put32(b, ip);
    put32(b, mask);
    put32(b, gateway);
    return b;
}

// A DCP frame; dataLength < 0 means the length of the blocks.
Bytes frame(const Bytes &to, const Bytes &from, uint16_t frameId, uint8_t service, uint8_t type, uint32_t xid,
    const Bytes &blocks, int dataLength = -1, size_t padTo = 0)
{
    Bytes f = to;
    f.insert(f.end(), from.begin(), from.end());
    put16(f, kEtherType);
    put16(f, frameId);
    f.push_back(service);
    f.push_back(type);
    put32(f, xid);
    put16(f, 0);
    put16(f, uint16_t(dataLength < 0 ? blocks.size() : size_t(dataLength)));
    f.insert(f.end(), blocks.begin(), blocks.end());
    if (f.size() < padTo)
        f.resize(padTo, 0);
    return f;
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

uint64_t macValue(const Bytes &m)
{
    uint64_t v = 0;
    for (uint8_t b : m)
        v = v << 8 | b;
    return v;
}

struct Pending
{
    Clock::time_point when;
    Bytes frame;
};

void identifyAnswers(const Bytes &client, uint32_t xid, unsigned factor, std::vector<Pending> *out)
{
    const auto now = Clock::now();
    auto at = [&](const Bytes &from) { return now + std::chrono::milliseconds(10 * (macValue(from) % factor)); };
    const uint16_t response = 0xFEFF;
    const uint8_t identify = 5, success = 1;

    const Bytes a = mac(0xc0, 1);
    const Bytes aBlocks = concat({
        block(1, 2, ipData(0x0001, 0xC0A802CD, 0xFFFFFF00, 0xC0A80201)), // 192.168.2.205/24 via .1
        block(2, 1, info("CFX4410")),                                    // odd: padding byte
        block(2, 2, info("line-a-converter")), block(2, 3, {0, 0, 0x01, 0x2A, 0x44, 0x10}),
        block(2, 4, {0, 0, 0x01, 0x00}), block(2, 5, {0, 0, 0x02, 0x01, 0x02, 0x02, 0x02, 0x03}), // device options
        block(0x81, 0x07, {0xde, 0xad, 0xbe}), // manufacturer-specific
        block(3, 61, {0, 0, 0}),               // DHCP client identifier
        block(2, 6, info("alias.port-001")),   // alias name
    });
    const Bytes aFrame = frame(client, a, response, identify, success, xid, aBlocks);
    out->push_back({at(a), aFrame});
    out->push_back({at(a) + std::chrono::milliseconds(2), aFrame}); // the same answer again

    const Bytes b = mac(0xc0, 2);
    const Bytes bBlocks = concat({
        block(2, 2, info("b")),                                          // odd: padding byte
        block(1, 2, ipData(0x0002, 0x0A010203, 0xFF000000, 0x0A000001)), // DHCP 10.1.2.3/8 via 10.0.0.1
    });
    out->push_back({at(b), frame(client, b, response, identify, success, xid, bBlocks, -1, 60)});

    const Bytes c = mac(0xc0, 3);
    out->push_back({at(c), frame(client, c, response, identify, success, xid, block(2, 2, info("c")))});

    const Bytes d = mac(0xc0, 4);
    out->push_back({at(d), frame(client, d, response, identify, success, xid + 1, block(2, 2, info("stale")))});

    const Bytes e = mac(0xc0, 5);
    out->push_back({at(e),
        frame(Bytes{0x01, 0x0e, 0xcf, 0x00, 0x00, 0x01}, e, 0xFEFC, 6, 0, xid, block(2, 2, info("hello")), -1, 60)});

    const Bytes f = mac(0xc0, 6);
    Bytes fBlocks = block(2, 2, info("runs-past"));
    fBlocks[3] = 40; // claims 40 bytes of data
    out->push_back({at(f), frame(client, f, response, identify, success, xid, fBlocks)});

    const Bytes g = mac(0xc0, 7);
    const Bytes gBlocks = block(2, 2, info("long"));
    out->push_back({at(g), frame(client, g, response, identify, success, xid, gBlocks, int(gBlocks.size()) + 100)});

    const Bytes h = mac(0xc0, 8);
    out->push_back({at(h), frame(client, h, response, identify, 0x05, xid, {}, -1, 60)});
}

void signalAnswer(const Bytes &client, const Bytes &device, uint32_t xid, std::vector<Pending> *out)
{
    int error = -1;
    uint8_t type = 1;
    if (device == mac(0xc0, 1))
        error = 0;
    else if (device == mac(0xc0, 8))
        type = 0x05, error = 0;
    else if (device[4] == 0xe0 && device[5] >= 1 && device[5] <= 6
             && std::equal(device.begin(), device.begin() + 4, mac(0, 0).begin()))
        error = device[5];
    if (error < 0)
        return;
    const Bytes blocks = type == 1 ? block(5, 4, {5, 3, uint8_t(error)}) : Bytes{};
    out->push_back({Clock::now(), frame(client, device, 0xFEFD, 4, type, xid, blocks, -1, 60)});
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dcp_responder IFNAME\n");
        return 2;
    }
    const int fd = ::socket(AF_PACKET, SOCK_RAW, htons(kEtherType));
    const unsigned index = ::if_nametoindex(argv[1]);
    if (fd < 0 || index == 0) {
        std::perror("dcp_responder");
        return 1;
    }
    sockaddr_ll address{};
    address.sll_family = AF_PACKET;
    address.sll_protocol = htons(kEtherType);
    address.sll_ifindex = int(index);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        std::perror("dcp_responder: bind");
        return 1;
    }
    packet_mreq membership{};
    membership.mr_ifindex = int(index);
    membership.mr_type = PACKET_MR_MULTICAST;
    membership.mr_alen = 6;
    const uint8_t multicast[6] = {0x01, 0x0e, 0xcf, 0x00, 0x00, 0x00};
    std::memcpy(membership.mr_address, multicast, 6);
    ::setsockopt(fd, SOL_PACKET, PACKET_ADD_MEMBERSHIP, &membership, sizeof membership);
    std::printf("ready\n");
    std::fflush(stdout);

    std::vector<Pending> pending;
    for (;;) {
        std::sort(pending.begin(), pending.end(), [](const Pending &x, const Pending &y) { return x.when < y.when; });
        int timeout = -1;
        if (!pending.empty())
            timeout = int(std::max<long long>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(pending.front().when - Clock::now()).count()));
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeout) > 0) {
            uint8_t buffer[2048];
            sockaddr_ll from{};
            socklen_t fromSize = sizeof from;
            const ssize_t n = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &fromSize);
            if (n < 26 || from.sll_pkttype == PACKET_OUTGOING || get16(buffer + 12) != kEtherType)
                continue;
            const Bytes destination(buffer, buffer + 6);
            const Bytes client(buffer + 6, buffer + 12);
            const uint16_t frameId = get16(buffer + 14);
            const uint8_t service = buffer[16];
            const uint32_t xid = get32(buffer + 18);
            if (frameId == 0xFEFE && service == 5) {
                const unsigned factor = std::max<unsigned>(1, get16(buffer + 22));
                identifyAnswers(client, xid, factor, &pending);
            } else if (frameId == 0xFEFD && service == 4 && n >= 30 && buffer[26] == 5 && buffer[27] == 3) {
                signalAnswer(client, destination, xid, &pending);
            }
            continue;
        }
        const auto now = Clock::now();
        while (!pending.empty() && pending.front().when <= now) {
            const Bytes &f = pending.front().frame;
            if (::send(fd, f.data(), f.size(), 0) != ssize_t(f.size()))
                std::perror("dcp_responder: send");
            pending.erase(pending.begin());
        }
    }
}

// tessera-cli discover and flash against dcp_responder, on a veth pair whose two ends
// live in two network namespaces this test makes (and removes, whatever happens).
// Nothing touches the machine's own interfaces.
#include "support/CliRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <memory>

namespace {

// Runs the ip tool with the given arguments and counts a zero exit code as success. When output is
// given, it receives the tool's stderr followed by its stdout, so a failing step's complaint comes
// first in the reason a skip shows.
bool run(const QStringList &arguments, QString *output = nullptr)
{
    const CliRun r = runProgram(QStringLiteral("ip"), arguments);
    if (output)
        *output = r.err + r.out;
    return r.exitCode == 0;
}

// Two namespaces joined by a veth pair, the responder listening in the second.
class DcpWire
{
public:
    // These are the interface names inside the two namespaces. Each lives in its own namespace, so
    // the fixed names need no unique suffix. The client end is the interface the CLI reports as
    // "interface".
    static constexpr const char *ClientEnd = "dcpc0";
    static constexpr const char *DeviceEnd = "dcpd0";

    DcpWire()
    {
        // The process id and a per-process counter give each fixture its own namespace names. For
        // example, the second test in process 4321 uses tsr-dcp-4321-2-c and tsr-dcp-4321-2-d, so
        // another run or test never collides with this one.
        static int count = 0;
        const QString stem = QStringLiteral("tsr-dcp-%1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
        m_client = stem + QStringLiteral("-c");
        m_devices = stem + QStringLiteral("-d");
    }
    // The responder is killed first because it runs inside the device namespace. Only the
    // namespaces recorded in m_made are deleted, so a make() that failed halfway removes just what
    // it added. Failed deletions are ignored.
    ~DcpWire()
    {
        if (m_responder) {
            m_responder->kill();
            m_responder->waitForFinished(5000);
        }
        // Deleting a namespace takes its end of the pair and, with it, the other end.
        for (const QString &ns : m_made)
            run({QStringLiteral("netns"), QStringLiteral("delete"), ns});
    }
    // Copying is disabled because a copy's destructor would delete the same namespaces and kill
    // the same process.
    DcpWire(const DcpWire &) = delete;
    DcpWire &operator=(const DcpWire &) = delete;

    // Makes the namespaces and the pair; false with why when this machine does not allow it.
    bool make(QString *why)
    {
        // Each namespace is recorded right after it is created, so the destructor cleans it up
        // even when a later step fails.
        for (const QString &ns : {m_client, m_devices}) {
            if (!run({QStringLiteral("netns"), QStringLiteral("add"), ns}, why))
                return false;
            m_made.append(ns);
        }
        // The veth pair is created in the client namespace, and its peer is moved straight into
        // the device namespace. Both ends are then brought up. A final exec of true checks that
        // commands can run in the client namespace, which every later CLI call needs. The chain
        // stops at the first failing step and leaves that step's output in why.
        return run({QStringLiteral("-n"), m_client, QStringLiteral("link"), QStringLiteral("add"),
                       QLatin1String(ClientEnd), QStringLiteral("type"), QStringLiteral("veth"), QStringLiteral("peer"),
                       QStringLiteral("name"), QLatin1String(DeviceEnd), QStringLiteral("netns"), m_devices},
                   why)
               && run({QStringLiteral("-n"), m_client, QStringLiteral("link"), QStringLiteral("set"),
                          QLatin1String(ClientEnd), QStringLiteral("up")},
                   why)
               && run({QStringLiteral("-n"), m_devices, QStringLiteral("link"), QStringLiteral("set"),
                          QLatin1String(DeviceEnd), QStringLiteral("up")},
                   why)
               && run({QStringLiteral("netns"), QStringLiteral("exec"), m_client, QStringLiteral("true")}, why);
    }

    // Starts dcp_responder inside the device namespace on its end of the pair. Its stderr goes to
    // the test's own stderr, and its stdout is kept for the handshake. Only the first line is
    // read, and it must be "ready", which the responder prints after binding its socket, so
    // requests sent later are not missed. The wait lasts at most 10 s.
    bool startResponder(QString *why)
    {
        m_responder = std::make_unique<QProcess>();
        m_responder->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_responder->start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), m_devices,
                                                     QStringLiteral(DCP_RESPONDER_PATH), QLatin1String(DeviceEnd)});
        if (!m_responder->waitForReadyRead(10000)) {
            *why = QStringLiteral("the responder did not start");
            return false;
        }
        return m_responder->readLine().trimmed() == "ready";
    }

    // Makes the wire silent. It dereferences m_responder without a check, so startResponder must
    // have run first.
    void stopResponder()
    {
        m_responder->kill();
        m_responder->waitForFinished(5000);
    }

    // Runs a program in the client's namespace.
    CliRun inClient(const QStringList &program) const
    {
        return runProgram(
            QStringLiteral("ip"), QStringList{QStringLiteral("netns"), QStringLiteral("exec"), m_client} + program);
    }
    // Runs tessera-cli, whose path is fixed at build time, inside the client namespace. There the
    // only Ethernet interface it can find is the client end of the pair.
    CliRun cli(const QStringList &arguments) const
    {
        return inClient(QStringList{QStringLiteral(TESSERA_CLI_PATH)} + arguments);
    }

private:
    QString m_client, m_devices;
    // Holds the namespaces actually created, in creation order; the destructor deletes exactly
    // these.
    QStringList m_made;
    // Null until startResponder runs. It is owned here so the destructor can end the process.
    std::unique_ptr<QProcess> m_responder;
};

class DcpNetwork : public testing::Test
{
protected:
    // A machine that cannot make namespaces, for example one not running as root, skips the test
    // instead of failing it. A responder that will not start fails the test. In both cases the
    // test body does not run, and wire's destructor still removes whatever was made.
    void SetUp() override
    {
        QString why;
        if (!wire.make(&why))
            GTEST_SKIP() << "cannot make network namespaces here (root is needed): " << why.toStdString();
        ASSERT_TRUE(wire.startResponder(&why)) << qPrintable(why);
    }

    DcpWire wire;
};

// Builds the object discover --json should print for a device that sent only its name. Its
// interface is always the client end, and typeOfStation is an empty string rather than null. Every
// other field is present as null, because array equality compares objects key by key and a missing
// key would not match a null one.
QJsonObject device(const char *mac, const char *name)
{
    QJsonObject o;
    o[QStringLiteral("mac")] = QLatin1String(mac);
    o[QStringLiteral("interface")] = QLatin1String(DcpWire::ClientEnd);
    o[QStringLiteral("nameOfStation")] = QLatin1String(name);
    o[QStringLiteral("typeOfStation")] = QString();
    for (const char *key : {"ip", "mask", "gateway", "dhcp", "vendorId", "deviceId", "role"})
        o[QLatin1String(key)] = QJsonValue::Null;
    return o;
}

} // namespace

// The responder sends eight kinds of answers, yet only three devices may be listed: c0:01 once
// although it answers twice, c0:02 and c0:03. The answer from c0:04 carries another Xid and c0:05
// sends a Hello frame, so neither is listed. The answers from c0:06 to c0:08 become problems.
TEST_F(DcpNetwork, DiscoverListsExactlyTheRespondersDevicesAndReportsTheBrokenAnswers)
{
    QElapsedTimer clock;
    clock.start();
    // No interface named: every Ethernet interface that is up, here the one end of the pair.
    const CliRun r = wire.cli(
        {QStringLiteral("discover"), QStringLiteral("--timeout"), QStringLiteral("1"), QStringLiteral("--json")});
    // The responder delays each answer by (MAC mod factor) x 10 ms, which is at most 69 x 10 = 690
    // ms for a factor of 70. The 1700 ms bound therefore allows for those delays plus the
    // one-second collection and little more.
    const qint64 took = clock.elapsed();
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // --timeout 1 asks for a factor of 70: answers within 700 ms, collected for 1 s.
    EXPECT_LT(took, 70 * 10 + 1000);

    QJsonObject full = device("02:00:00:0d:c0:01", "line-a-converter");
    full[QStringLiteral("ip")] = QStringLiteral("192.168.2.205");
    full[QStringLiteral("mask")] = QStringLiteral("255.255.255.0");
    full[QStringLiteral("gateway")] = QStringLiteral("192.168.2.1");
    full[QStringLiteral("dhcp")] = false;
    // The IDs compare as plain JSON numbers, 298 and 17424, and role as 1, so the CLI must print
    // them as numbers rather than hex strings.
    full[QStringLiteral("vendorId")] = 0x012a;
    full[QStringLiteral("deviceId")] = 0x4410;
    full[QStringLiteral("typeOfStation")] = QStringLiteral("CFX4410");
    full[QStringLiteral("role")] = 1;
    QJsonObject dhcp = device("02:00:00:0d:c0:02", "b");
    dhcp[QStringLiteral("ip")] = QStringLiteral("10.1.2.3");
    dhcp[QStringLiteral("mask")] = QStringLiteral("255.0.0.0");
    dhcp[QStringLiteral("gateway")] = QStringLiteral("10.0.0.1");
    dhcp[QStringLiteral("dhcp")] = true;
    // QJsonArray equality goes element by element, so the CLI must list the devices in exactly
    // this order.
    const QJsonArray expected{full, dhcp, device("02:00:00:0d:c0:03", "c")};

    const QJsonObject result = QJsonDocument::fromJson(r.stdOut).object();
    EXPECT_EQ(result[QStringLiteral("devices")].toArray(), expected) << qPrintable(r.out);

    // The three problems are expected in this order and matched by prefix only. The name block
    // from c0:06 claims 40 bytes of data, the DCPDataLength from c0:07 exceeds its frame by 100
    // bytes, and c0:08 answers with the ServiceType "not supported".
    const QStringList problems = result[QStringLiteral("problems")].toVariant().toStringList();
    ASSERT_EQ(problems.size(), 3) << qPrintable(r.out);
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("02:00:00:0d:c0:06 on dcpc0: block 2/2 of 40 bytes runs past")));
    EXPECT_TRUE(problems[1].startsWith(QStringLiteral("02:00:00:0d:c0:07 on dcpc0: its DCPDataLength")));
    EXPECT_TRUE(problems[2].startsWith(QStringLiteral("02:00:00:0d:c0:08 on dcpc0: the device does not support")));
    // Each unreadable answer must also produce exactly one warning on stderr.
    EXPECT_EQ(r.err.count(QStringLiteral("unreadable answer from")), 3) << qPrintable(r.err);
}

// In plain mode stdout must be exactly one line per device, so problems and duplicate answers
// never reach it. IDs and role appear only when the device sent them, a missing address prints
// ip=-, and type= appears even when empty.
TEST_F(DcpNetwork, DiscoverLinesCarryEveryField)
{
    const CliRun r = wire.cli({QStringLiteral("discover"), QStringLiteral("--interface"),
        QLatin1String(DcpWire::ClientEnd), QStringLiteral("--timeout"), QStringLiteral("0.5")});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out,
        QStringLiteral("02:00:00:0d:c0:01  name=line-a-converter  ip=192.168.2.205/255.255.255.0/192.168.2.1  "
                       "vendor=0x012a device=0x4410  role=0x01  interface=dcpc0  type=CFX4410\n"
                       "02:00:00:0d:c0:02  name=b  ip=10.1.2.3/255.0.0.0/10.0.0.1 (dhcp)  interface=dcpc0  type=\n"
                       "02:00:00:0d:c0:03  name=c  ip=-  interface=dcpc0  type=\n"));
}

// Each case flashes one MAC in a fresh CLI run. The devices e0:01 to e0:06 answer with block
// errors 1 to 6, and each error has its own text. c0:08 answers "not supported", and nothing
// answers c0:09. Exit code 1 covers both a refusal and silence.
TEST_F(DcpNetwork, FlashReportsTheDevicesAnswer)
{
    struct Case
    {
        const char *mac;
        int exitCode;
        const char *text;
    } cases[] = {
        {"02:00:00:0d:c0:01", 0, "The device confirmed: its LED is blinking"},
        {"02:00:00:0d:e0:01", 1, "refused to blink: option not supported"},
        {"02:00:00:0d:e0:02", 1, "refused to blink: suboption not supported or no data set available"},
        {"02:00:00:0d:e0:03", 1, "refused to blink: suboption not set"},
        {"02:00:00:0d:e0:04", 1, "refused to blink: resource error"},
        {"02:00:00:0d:e0:05", 1, "refused to blink: set not possible for local reasons"},
        {"02:00:00:0d:e0:06", 1, "refused to blink: set not possible in operation"},
        {"02:00:00:0d:c0:08", 1, "does not support the flash request"},
        {"02-00-00-0D-C0-09", 1, "02:00:00:0d:c0:09: The device did not answer"},
    };
    // The last MAC is given with dashes and in upper case, yet the message must name it in
    // lower-case colon form.
    for (const Case &c : cases) {
        const CliRun r = wire.cli({QStringLiteral("flash"), QLatin1String(c.mac)});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.mac << qPrintable(r.err);
        // The expected text may appear on either stream, so both are searched.
        EXPECT_TRUE((r.out + r.err).contains(QLatin1String(c.text)))
            << c.mac << ": " << qPrintable(r.out) << qPrintable(r.err);
    }
}

// setpriv drops all inheritable capabilities and removes net_raw from the bounding set, so the CLI
// cannot open a raw socket even when the test runs as root. Both commands must exit with 3, name
// the setcap command for the CLI's own path, and not claim that no device answered.
TEST_F(DcpNetwork, WithoutRawSocketsTheMessageSaysHowToGrantThem)
{
    for (const char *command : {"discover", "flash"}) {
        QStringList arguments{QStringLiteral("setpriv"), QStringLiteral("--inh-caps=-all"),
            QStringLiteral("--bounding-set=-net_raw"), QStringLiteral(TESSERA_CLI_PATH), QLatin1String(command)};
        // Without its MAC argument, flash would fail as bad usage with exit code 2 instead.
        if (QLatin1String(command) == QLatin1String("flash"))
            arguments << QStringLiteral("02:00:00:0d:c0:01");
        const CliRun r = wire.inClient(arguments);
        EXPECT_EQ(r.exitCode, 3) << command << qPrintable(r.err);
        // The adjacent literals join with the CLI path macro into a single string.
        EXPECT_TRUE(r.err.contains(QStringLiteral("setcap cap_net_raw+ep " TESSERA_CLI_PATH))) << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains(QStringLiteral("No device"))) << qPrintable(r.err);
    }
}

// Three failures must be told apart: silence exits with 1, while an unknown interface and having
// no interface up both exit with 3. The steps must stay in this order because the last one takes
// the client end down. The fixture is rebuilt for each test, so later tests still get a working
// wire.
TEST_F(DcpNetwork, NoAnswerAndAMissingInterfaceAreToldApart)
{
    wire.stopResponder();
    CliRun r = wire.cli({QStringLiteral("discover"), QStringLiteral("--timeout"), QStringLiteral("0.4")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(r.err, QStringLiteral("tessera-cli: No device answered\n"));

    // No interface named eth9 exists in the client namespace, whatever the machine itself has.
    r = wire.cli({QStringLiteral("discover"), QStringLiteral("--interface"), QStringLiteral("eth9")});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, QStringLiteral("tessera-cli: There is no network interface named eth9\n"));

    // The pair's end in the client namespace down: nothing is up, nothing to ask.
    ASSERT_EQ(wire.inClient({QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("set"),
                                QLatin1String(DcpWire::ClientEnd), QStringLiteral("down")})
                  .exitCode,
        0);
    // Without --interface, discover uses the interfaces that are up, and with the client end down
    // none is left.
    r = wire.cli({QStringLiteral("discover")});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, QStringLiteral("tessera-cli: No Ethernet interface is up\n"));
}

// This test has no fixture, so it needs no namespaces or root. Each error is found from the
// arguments alone and exits with code 2.
TEST(DcpCli, BadUsageIsToldBeforeAnyFrameIsSent)
{
    struct Case
    {
        QStringList arguments;
        const char *text;
    } cases[] = {
        {{QStringLiteral("flash")}, "flash takes one argument"},
        {{QStringLiteral("flash"), QStringLiteral("02:00:00:0d:c0")}, "02:00:00:0d:c0 is not a MAC address"},
        {{QStringLiteral("discover"), QStringLiteral("--timeout"), QStringLiteral("soon")},
            "--timeout needs seconds from 0 to 60, not soon"},
        {{QStringLiteral("discover"), QStringLiteral("eth0")}, "discover takes no argument: eth0"},
    };
    for (const Case &c : cases) {
        const CliRun r = runCli(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << qPrintable(c.arguments.join(u' '));
        EXPECT_TRUE(r.err.contains(QLatin1String(c.text))) << qPrintable(r.err);
    }
}

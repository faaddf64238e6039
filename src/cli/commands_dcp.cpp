// discover and flash: the PROFINET devices on the wire, found with DCP Identify-All,
// and the Signal request that makes one of them blink.
#include "cli/AppContext.h"
#include "cli/Cli.h"
#include "core/dcp/DcpClient.h"
#include "core/dcp/SystemDcpLink.h"
#include "core/lang/Texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A link failure: the interface or the permission is missing.
int linkFailure(Cli &cli, const AppState &state, const Failure &failure)
{
    cli.err << dcpFailureText(state, failure) << Qt::endl;
    return ExitFileError;
}

QString hex4(quint16 value)
{
    // Four lowercase hex digits with leading zeros, e.g. 42 gives "0x002a".
    return QStringLiteral("0x%1").arg(value, 4, 16, QLatin1Char('0'));
}

QString deviceLine(const Dcp::Device &d)
{
    // Fields are joined by two spaces. A missing name or address prints as "-", while a missing
    // device ID or role is left out.
    QString line = Dcp::macText(d.mac);
    line += QStringLiteral("  name=") + (d.nameOfStation.isEmpty() ? QStringLiteral("-") : d.nameOfStation);
    if (d.hasIp)
        line += QStringLiteral("  ip=%1/%2/%3%4")
                    .arg(Dcp::ipv4Text(d.ip), Dcp::ipv4Text(d.mask), Dcp::ipv4Text(d.gateway),
                        d.ipSetByDhcp() ? QStringLiteral(" (dhcp)") : QString());
    else
        line += QStringLiteral("  ip=-");
    if (d.hasDeviceId)
        line += QStringLiteral("  vendor=%1 device=%2").arg(hex4(d.vendorId), hex4(d.deviceId));
    if (d.hasRole)
        line += QStringLiteral("  role=0x%1").arg(d.role, 2, 16, QLatin1Char('0'));
    line += QStringLiteral("  interface=") + d.interfaceName;
    line += QStringLiteral("  type=") + d.typeOfStation;
    return line;
}

// Every key is always there; what the device did not send is null.
QJsonObject deviceJson(const Dcp::Device &d)
{
    const QJsonValue none(QJsonValue::Null);
    QJsonObject o;
    o[QStringLiteral("mac")] = Dcp::macText(d.mac);
    o[QStringLiteral("interface")] = d.interfaceName;
    o[QStringLiteral("nameOfStation")] = d.nameOfStation;
    o[QStringLiteral("ip")] = d.hasIp ? QJsonValue(Dcp::ipv4Text(d.ip)) : none;
    o[QStringLiteral("mask")] = d.hasIp ? QJsonValue(Dcp::ipv4Text(d.mask)) : none;
    o[QStringLiteral("gateway")] = d.hasIp ? QJsonValue(Dcp::ipv4Text(d.gateway)) : none;
    o[QStringLiteral("dhcp")] = d.hasIp ? QJsonValue(d.ipSetByDhcp()) : none;
    // Here the IDs are plain JSON numbers, not the hex text of deviceLine.
    o[QStringLiteral("vendorId")] = d.hasDeviceId ? QJsonValue(d.vendorId) : none;
    o[QStringLiteral("deviceId")] = d.hasDeviceId ? QJsonValue(d.deviceId) : none;
    o[QStringLiteral("typeOfStation")] = d.typeOfStation;
    o[QStringLiteral("role")] = d.hasRole ? QJsonValue(d.role) : none;
    return o;
}

QStringList interfacesOption(const Cli &cli)
{
    // Without the option the empty string splits to an empty list; SkipEmptyParts also drops empty
    // pieces, so "eth0,,eth1" names two interfaces.
    return cli.option(QStringLiteral("interface")).value_or(QString()).split(u',', Qt::SkipEmptyParts);
}

} // namespace

int cmdDiscover(Cli &cli)
{
    const QStringList interfaces = interfacesOption(cli);
    const std::optional<QString> timeout = cli.option(QStringLiteral("timeout"));
    const bool json = cli.json();
    const AppState state = commandState(cli, false);
    if (!cli.positional().isEmpty())
        return cli.usage(QStringLiteral("discover takes no argument: %1").arg(cli.positional().first()));
    // Without --timeout the client's default delay factor is used.
    quint16 factor = DcpClient::DefaultDelayFactor;
    if (timeout) {
        bool ok = false;
        const double seconds = timeout->toDouble(&ok);
        // Accepted values satisfy 0 < seconds ≤ 60; text that is not a number gives ok false.
        if (!ok || seconds <= 0 || seconds > 60)
            return cli.usage(QStringLiteral("--timeout needs seconds from 0 to 60, not %1").arg(*timeout));
        // Seconds become whole milliseconds by truncation, so 1.3 gives 1300.
        factor = DcpClient::delayFactorFor(int(seconds * 1000));
    }

    // link is declared before client, so it is destroyed after the client that was built on it.
    const std::unique_ptr<DcpLink> link = systemDcpLink();
    DcpClient client(*link);
    const Result<DcpClient::Discovery> found = client.identifyAll(interfaces, factor);
    if (!found)
        return linkFailure(cli, state, found.failure());
    // Unreadable answers go to standard error in both modes and are also listed under "problems"
    // in the JSON.
    for (const QString &problem : found->problems)
        cli.err << "unreadable answer from " << problem << '\n';
    if (json) {
        QJsonArray devices;
        for (const Dcp::Device &d : found->devices)
            devices.append(deviceJson(d));
        QJsonObject result;
        result[QStringLiteral("devices")] = devices;
        result[QStringLiteral("problems")] = QJsonArray::fromStringList(found->problems);
        cli.out << QJsonDocument(result).toJson(QJsonDocument::Indented);
    } else {
        for (const Dcp::Device &d : found->devices)
            cli.out << deviceLine(d) << '\n';
    }
    // Any devices or JSON have already been printed; an empty result additionally prints the
    // language-table message and gives ExitRefused.
    if (found->devices.isEmpty()) {
        cli.err << state.tr(Text::DeviceSearch::NoDeviceFound) << Qt::endl;
        return ExitRefused;
    }
    return ExitDone;
}

int cmdFlash(Cli &cli)
{
    const QStringList interfaces = interfacesOption(cli);
    const AppState state = commandState(cli, false);
    if (cli.positional().size() != 1)
        return cli.usage(QStringLiteral("flash takes one argument: the device's MAC address"));
    // An empty result marks text that could not be parsed as a MAC address.
    const QByteArray mac = Dcp::macFromText(cli.positional().first());
    if (mac.isEmpty())
        return cli.usage(
            QStringLiteral("%1 is not a MAC address (six hex bytes joined by \":\")").arg(cli.positional().first()));

    const std::unique_ptr<DcpLink> link = systemDcpLink();
    DcpClient client(*link);
    const Result<DcpClient::SignalReply> reply = client.signal(interfaces, mac);
    if (!reply)
        return linkFailure(cli, state, reply.failure());
    const QString text = signalReplyText(state, *reply);
    // Only a confirmed signal counts as success and goes to standard output; every other outcome
    // goes to standard error and gives ExitRefused.
    if (reply->outcome == DcpClient::SignalReply::Outcome::Confirmed) {
        cli.out << Dcp::macText(mac) << ": " << text << Qt::endl;
        return ExitDone;
    }
    cli.err << Dcp::macText(mac) << ": " << text << Qt::endl;
    return ExitRefused;
}

/*
 * Builds a project configuration as byte strings and writes it into a folder for the benchmarks.
 * parGenFile adds each parameter as a flat element through one lambda, and spreads each dotted
 * address over four elements. variableFile emits `count` rows. writeConfiguration is the entry
 * point: it writes ParGen.xml and OPC_UA_Server.xml, then makes the bin folder. writeFile ends the
 * process through qFatal on a failed open or a short write, so a benchmark never runs on a
 * half-written configuration.
 */
#pragma once

// A configuration as the editors write it, for the benchmarks: every parameter
// (values that pass the data check), and `count` enabled variables with
// 30-character names.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace BenchFiles {

inline void writeFile(const QString &path, const QByteArray &content)
{
    // The parent folder is made first, so a project folder that does not exist yet (such as
    // "PROJECTS/Bench 250") can still receive its files.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

inline QByteArray parGenFile()
{
    QByteArray parGen = "<Par_Gen>";
    const auto element = [&](const QByteArray &name, const QByteArray &text) {
        parGen += "<" + name + ">" + text + "</" + name + ">";
    };
    element("Eth_Conn_Device_Name", "line-a");
    element("Eth_Conn_DHCP_Cable", "0");
    element("Eth_Conn_Enable_DNS", "1");
    const struct
    {
        const char *prefix;
        const char *bytes[4];
    } addresses[] = {
        {"Eth_Conn_Primary_DNS", {"8", "8", "8", "8"}},
        {"Eth_Conn_Secondary_DNS", {"8", "8", "4", "4"}},
        {"OPC_UA_Server_IP", {"192", "168", "0", "10"}},
        {"OPC_UA_Server_SM", {"255", "255", "255", "0"}},
        {"OPC_UA_Server_GAT", {"192", "168", "0", "1"}},
        {"PROFINET_IP", {"192", "168", "0", "5"}},
        {"PROFINET_SM", {"255", "255", "255", "0"}},
        {"PROFINET_GAT", {"192", "168", "0", "1"}},
    };
    // Each address becomes four elements whose names end in the digits 1 to 4: PROFINET_IP gives
    // PROFINET_IP1 = "192" through PROFINET_IP4 = "5".
    for (const auto &a : addresses)
        for (int i = 0; i < 4; ++i)
            element(QByteArray(a.prefix) + char('1' + i), a.bytes[i]);
    element("OPC_UA_Server_EN_GAT", "1");
    element("OPC_UA_Server_Port", "4840");
    element("OPC_UA_Server_Reset_Inactivity", "1");
    element("OPC_UA_Server_Reset_Inactivity_Time", "1440");
    element("NTP_Server_URL", "pool.ntp.org");
    element("NTP_Poll_Time", "3600");
    element("PROFINET_EN_GAT", "1");
    element("PROFINET_PORT", "2000");
    element("PROFINET_NAME_STA", "line-a-io");
    element("PROFINET_NB_IN", "1438");
    element("PROFINET_NB_OUT", "1438");
    return parGen + "</Par_Gen><!--SW_VERSION = 1.003-->";
}

inline QByteArray variableFile(int count)
{
    // With count 0 only the empty variables element is written.
    QByteArray vars = "<OPC_UA_Server><OPC_UA_Server_Variables>";
    // Each row is 4 bytes long at position i * 4, so the rows sit side by side with no overlap
    // (row 2 starts at 8). The name is the index padded on the left with 'v' to 30 characters: 7
    // gives 29 'v's followed by "7".
    for (int i = 0; i < count; ++i)
        vars += "<row Enable=\"Y\" Type=\"UInt32\" Position=\"" + QByteArray::number(i * 4)
                + "\" StartBit=\"0\" Length=\"4\" Name=\"" + QByteArray::number(i).rightJustified(30, 'v')
                + "\" ReadWrite=\"Read Only\" Swap=\"N\" SwapWord=\"N\" SwapAll=\"N\" Mnemonic=\"\"/>";
    return vars + "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.003-->";
}

// ParGen.xml, OPC_UA_Server.xml and an empty bin folder in `folder`.
inline void writeConfiguration(const QString &folder, int count)
{
    writeFile(QDir(folder).filePath(QStringLiteral("ParGen.xml")), parGenFile());
    writeFile(QDir(folder).filePath(QStringLiteral("OPC_UA_Server.xml")), variableFile(count));
    // bin is left empty.
    QDir(folder).mkpath(QStringLiteral("bin"));
}

} // namespace BenchFiles

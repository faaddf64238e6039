/*
 * Builds the commissioning report, a single HTML page, from a configuration folder's ParGen.xml,
 * the variable table and a language table. commissioningReport reads the communication parameters
 * and byte counts, builds the data array map and compiles the banks in a temporary folder, then
 * appends in turn the facts, the parameter panels of kPanels, the variable table with colour
 * swatches, the SVG byte map, the warnings and the bank sizes. A failure to read the parameters or
 * the byte counts ends it with a Failure; a failed compile only shows in the two bank lines.
 * writeCommissioningReport writes the finished bytes through writeFileSafely.
 */
#include "core/opcua/CommissioningReport.h"

#include "core/comm/ParGenFile.h"
#include "core/common/Product.h"
#include "core/common/SafeFile.h"
#include "core/gsdml/GsdmlFileName.h"
#include "core/image/BankCompiler.h"
#include "core/image/BankLayout.h"
#include "core/lang/LangTable.h"
#include "core/lang/Texts.h"
#include "core/opcua/ByteMapDrawing.h"
#include "core/opcua/DataArrayMap.h"
#include "core/opcua/VariableFile.h"
#include "core/opcua/VariableTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <initializer_list>

namespace {

using namespace ParGen;
namespace T = Text::ByteMap;

// The communication parameters as the editor shows them: panels, each with its
// captions, each caption with the fields on its line.
struct ParamLine
{
    // A text id for the row caption, passed to texts.text, and the fields whose values fill the
    // row, in order.
    int caption;
    std::initializer_list<Field> fields;
};
struct ParamPanel
{
    int heading;
    std::initializer_list<ParamLine> lines;
};

// The order here is the order of panels and rows in the report; paramValue joins the fields of
// each line.
const ParamPanel kPanels[] = {
    {Text::Comm::EthernetPanel,
        {
            {Text::Comm::DeviceName, {Eth_Conn_Device_Name}},
            {Text::Comm::DhcpCable, {Eth_Conn_DHCP_Cable}},
            {Text::Comm::DhcpWifi, {Eth_Conn_DHCP_WiFi}},
            {Text::Comm::EnableDns, {Eth_Conn_Enable_DNS}},
            {Text::Comm::PrimaryDns,
                {Eth_Conn_Primary_DNS1, Eth_Conn_Primary_DNS2, Eth_Conn_Primary_DNS3, Eth_Conn_Primary_DNS4}},
            {Text::Comm::SecondaryDns,
                {Eth_Conn_Secondary_DNS1, Eth_Conn_Secondary_DNS2, Eth_Conn_Secondary_DNS3, Eth_Conn_Secondary_DNS4}},
        }},
    {Text::Comm::OpcUaPanel,
        {
            {Text::Comm::OpcUaIp, {OPC_UA_Server_IP1, OPC_UA_Server_IP2, OPC_UA_Server_IP3, OPC_UA_Server_IP4}},
            {Text::Comm::OpcUaMask, {OPC_UA_Server_SM1, OPC_UA_Server_SM2, OPC_UA_Server_SM3, OPC_UA_Server_SM4}},
            {Text::Comm::OpcUaGateway,
                {OPC_UA_Server_EN_GAT, OPC_UA_Server_GAT1, OPC_UA_Server_GAT2, OPC_UA_Server_GAT3, OPC_UA_Server_GAT4}},
            {Text::Comm::OpcUaPort, {OPC_UA_Server_Port}},
            {Text::Comm::ResetInactivity, {OPC_UA_Server_Reset_Inactivity, OPC_UA_Server_Reset_Inactivity_Time}},
        }},
    {Text::Comm::ProfinetPanel,
        {
            {Text::Comm::ProfinetIp, {PROFINET_IP1, PROFINET_IP2, PROFINET_IP3, PROFINET_IP4}},
            {Text::Comm::ProfinetMask, {PROFINET_SM1, PROFINET_SM2, PROFINET_SM3, PROFINET_SM4}},
            {Text::Comm::ProfinetGateway,
                {PROFINET_EN_GAT, PROFINET_GAT1, PROFINET_GAT2, PROFINET_GAT3, PROFINET_GAT4}},
            {Text::Comm::TunnelPort, {PROFINET_PORT}},
            {Text::Comm::StationName, {PROFINET_NAME_STA}},
            {Text::Comm::BytesIn, {PROFINET_NB_IN}},
            {Text::Comm::BytesOut, {PROFINET_NB_OUT}},
            {Text::Comm::Diagnostic, {PROFINET_ENABLE_DIAGNOSTIC, PROFINET_DIAGNOSTIC_ADDRESS}},
        }},
    {Text::Comm::NtpPanel,
        {
            {Text::Comm::NtpServerUrl, {NTP_Server_URL}},
            {Text::Comm::NtpPollTime, {NTP_Poll_Time}},
        }},
};

// Text for an HTML document that is also well-formed XML: the usual escapes, and
// characters XML cannot hold shown as U+FFFD.
QString esc(const QString &text)
{
    // Same replacement rule as the byte map's xmlSafe, plus entity escapes for &, <, > and the
    // double quote, so the result fits element content and double-quoted attributes alike.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // A matched pair is copied whole, and the index skips its low half.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate() || (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF) {
            out += QChar(0xFFFD);
        } else if (u == '&') {
            out += QLatin1String("&amp;");
        } else if (u == '<') {
            out += QLatin1String("&lt;");
        } else if (u == '>') {
            out += QLatin1String("&gt;");
        } else if (u == '"') {
            out += QLatin1String("&quot;");
        } else {
            out += c;
        }
    }
    return out;
}

// A table cell: never empty, so the document reads the same as HTML and as XML.
QString cell(const QString &tag, const QString &text, const QString &attributes = {})
{
    // An empty text becomes a no-break space reference. attributes goes in verbatim after the tag
    // name, so it must start with a space and be escaped already.
    return QStringLiteral("<%1%2>%3</%1>").arg(tag, attributes, text.isEmpty() ? QStringLiteral("&#160;") : esc(text));
}

QString paramValue(const LangTable &texts, const Values &values, const ParamLine &line)
{
    QStringList flags;
    QStringList parts;
    for (Field f : line.fields) {
        // Flag fields become the localized Yes or No word; other fields give their text.
        if (fields()[f].flag)
            flags << texts.text(values.flag(f) ? T::Yes : T::No);
        else
            parts << values.text(f);
    }
    // Four fields are the bytes of an address.
    const QString joined = parts.join(parts.size() == 4 ? QStringLiteral(".") : QStringLiteral(" "));
    if (flags.isEmpty())
        return joined;
    // Flags alone are joined by spaces; flags and values together read, e.g. for
    // OPC_UA_Server_EN_GAT and four gateway bytes, the Yes/No word, a spaced em dash, then the
    // bytes joined by dots.
    return joined.isEmpty() ? flags.join(u' ') : flags.join(u' ') + QStringLiteral(" \u2014 ") + joined;
}

// The print rules keep headings with what follows and rows unsplit across pages; the svg rule
// scales the byte map down to the page width.
const char kStyle[] = "body{font-family:'DejaVu Sans',Arial,sans-serif;font-size:10pt;color:#202020;margin:24px;}"
                      "h1{font-size:18pt;margin:0 0 4px 0;}h2{font-size:13pt;margin:22px 0 6px 0;"
                      "border-bottom:2px solid #E6E3D3;page-break-after:avoid;}"
                      "h3{font-size:11pt;margin:12px 0 4px 0;}"
                      "table{border-collapse:collapse;}th,td{border:1px solid #C8C4B0;padding:2px 6px;"
                      "text-align:left;vertical-align:top;}th{background:#E6E3D3;}"
                      "table.facts th{width:220px;}table.vars td.n{text-align:right;}"
                      "span.swatch{display:inline-block;width:10px;height:10px;border:1px solid #505050;"
                      "margin-right:4px;}"
                      "ul.warnings li{color:#A00000;}p.none{color:#206020;}p.foot{color:#707070;margin-top:24px;}"
                      "svg{max-width:100%;height:auto;}"
                      "@media print{body{margin:0;}h2{page-break-after:avoid;}tr{page-break-inside:avoid;}}";

} // namespace

Result<QByteArray> commissioningReport(const ReportSource &source)
{
    // Both pointers are dereferenced straight away, so they must not be null.
    const LangTable &texts = *source.texts;
    const VariableTable &table = *source.variables;
    const QDir conf(source.configurationFolder);
    const QString parGenPath = conf.filePath(QStringLiteral("ParGen.xml"));

    const ReadResult params = ParGen::read(parGenPath);
    if (!params.ok)
        return Failure{params.error};
    ByteCounts counts;
    QString error;
    // The same ParGen.xml is read a second time, here for the byte counts the map needs.
    if (!readByteCounts(parGenPath, &counts, &error))
        return Failure{error};
    const DataArray::Map map = DataArray::build(table, counts);

    // The banks, compiled aside from the parameter file and the list as shown.
    QString bankLine1, bankLine2;
    {
        // The temporary folder and everything copied into it go away when aside leaves scope at
        // the end of this block.
        QTemporaryDir aside;
        BankImages images;
        QString why;
        bool compiled = aside.isValid();
        // Without a ParGen.xml the copy is skipped and compiling goes on without it; why is set
        // ahead of the result and only shown when compiled ends up false.
        if (compiled && QFileInfo::exists(parGenPath)) {
            compiled = QFile::copy(parGenPath, QDir(aside.path()).filePath(QStringLiteral("ParGen.xml")));
            why = QStringLiteral("%1: cannot be copied").arg(parGenPath);
        }
        if (compiled) {
            const QByteArray list = variableFileData(table, &why);
            // An empty variable file counts as a failure, like a failed write.
            compiled = !list.isEmpty()
                       && writeFileSafely(QDir(aside.path()).filePath(QStringLiteral("OPC_UA_Server.xml")), list, &why);
        }
        if (compiled)
            compiled = Compile_Bin_Banks(aside.path(), texts, &images, &why);
        if (compiled) {
            const auto *b = reinterpret_cast<const uchar *>(images.bank1.constData());
            // The checksum is a little-endian 32-bit value at Bank1::Checksum: bytes 01 02 03 04
            // give 0x04030201.
            const quint32 sum = quint32(b[Bank1::Checksum]) | quint32(b[Bank1::Checksum + 1]) << 8
                                | quint32(b[Bank1::Checksum + 2]) << 16 | quint32(b[Bank1::Checksum + 3]) << 24;
            bankLine1 = texts.text(T::BytesAndChecksum)
                            .arg(QString::number(images.bank1.size()),
                                QStringLiteral("%1 (0x%2)")
                                    .arg(sum)
                                    .arg(QString::number(sum, 16).toUpper().rightJustified(8, u'0')));
            bankLine2 = texts.text(T::Bytes).arg(images.bank2.size());
        } else {
            // Both lines carry the same reason.
            bankLine1 = bankLine2 = texts.text(T::NotCompiled).arg(why);
        }
    }

    QString h;
    // The meta element is self-closed so the page keeps an XML form.
    h += QLatin1String("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"/>");
    h += QStringLiteral("<title>%1 \u2014 %2</title>")
             .arg(esc(texts.text(T::ReportTitle)), esc(source.configurationName));
    h += QStringLiteral("<style>%1</style></head><body>\n").arg(QLatin1String(kStyle));
    h += QStringLiteral("<h1>%1</h1>\n").arg(esc(texts.text(T::ReportTitle)));

    h += QLatin1String("<table class=\"facts\">");
    const QString gsdml = formGsdmlFileName(QString(), gsdmlDatePart(source.when.date()));
    const std::pair<int, QString> facts[] = {
        {T::Configuration, source.configurationName},
        {T::Date, source.when.toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
        {T::ProgramVersion, QStringLiteral("%1 %2 (%3)").arg(Product::SW_Code, Product::SW_Version, Product::SW_Desc)},
        {T::GsdmlFileName, gsdml},
    };
    // Every fact goes through cell, so its value is escaped and never empty.
    for (const auto &[entry, value] : facts)
        h += QStringLiteral("<tr>%1%2</tr>")
                 .arg(cell(QStringLiteral("th"), texts.text(entry)), cell(QStringLiteral("td"), value));
    h += QLatin1String("</table>\n");

    h += QStringLiteral("<h2>%1</h2>\n").arg(esc(texts.text(T::CommunicationParameters)));
    for (const ParamPanel &panel : kPanels) {
        h += QStringLiteral("<h3>%1</h3><table class=\"facts\">").arg(esc(texts.text(panel.heading)));
        for (const ParamLine &line : panel.lines)
            h += QStringLiteral("<tr>%1%2</tr>")
                     .arg(cell(QStringLiteral("th"), texts.text(line.caption)),
                         cell(QStringLiteral("td"), paramValue(texts, params.values, line)));
        h += QLatin1String("</table>\n");
    }

    h += QStringLiteral("<h2>%1</h2>\n<table class=\"vars\"><tr>").arg(esc(texts.text(T::Variables)));
    namespace V = Text::Variables;
    for (int entry : {V::NumberTitle, V::EnableTitle, V::TypeTitle, V::PositionTitle, V::StartBitTitle, V::LengthTitle,
             V::NameTitle, V::ReadWriteTitle, V::SwapTitle, V::SwapWordTitle, V::SwapAllTitle, V::MnemonicTitle})
        h += cell(QStringLiteral("th"), texts.text(entry));
    h += QLatin1String("</tr>\n");
    // Indexed by row number straight from 1; -1 marks a row with no variable in the map, so each
    // v.row and each saved row must stay below table.rows().
    std::vector<int> colourOfRow(std::size_t(table.rows()), -1);
    for (const DataArray::Variable &v : map.variables)
        colourOfRow[std::size_t(v.row)] = v.index;
    // Only the saved rows are listed.
    for (int row = 1; row <= table.savedRowCount(); ++row) {
        h += QLatin1String("<tr>");
        QString number;
        if (colourOfRow[std::size_t(row)] >= 0)
            number = QStringLiteral("<span class=\"swatch\" style=\"background:%1\"></span>")
                         .arg(DataArray::variableColour(colourOfRow[std::size_t(row)]));
        // The swatch uses variableColour of the same index as the byte map's fill, so table row
        // and drawn variable match.
        h += QStringLiteral("<td class=\"n\">%1%2</td>").arg(number).arg(row);
        for (int col = 1; col < VariableTable::ColumnCount; ++col)
            h += cell(QStringLiteral("td"), table.attributeValue(row, col - 1));
        h += QLatin1String("</tr>\n");
    }
    h += QLatin1String("</table>\n");

    h += QStringLiteral("<h2>%1</h2>\n").arg(esc(texts.text(T::Map)));
    const QByteArray svg = DataArray::byteMapSvg(map, texts);
    // The SVG goes in raw, unescaped, carrying its own xmlns.
    h += QString::fromUtf8(svg);
    h += QStringLiteral("\n<h2>%1</h2>\n").arg(esc(texts.text(T::Warnings)));
    if (map.warnings.empty()) {
        h += QStringLiteral("<p class=\"none\">%1</p>\n").arg(esc(texts.text(T::NoWarnings)));
    } else {
        h += QLatin1String("<ul class=\"warnings\">");
        for (const DataArray::Warning &w : map.warnings)
            h += cell(QStringLiteral("li"), DataArray::warningText(texts, w));
        h += QLatin1String("</ul>\n");
    }

    h += QStringLiteral("<h2>%1</h2>\n<table class=\"facts\">").arg(esc(texts.text(T::DeviceImage)));
    h += QStringLiteral("<tr>%1%2</tr>")
             .arg(cell(QStringLiteral("th"), texts.text(T::ParameterBank)), cell(QStringLiteral("td"), bankLine1));
    h += QStringLiteral("<tr>%1%2</tr>")
             .arg(cell(QStringLiteral("th"), texts.text(T::VariableBank)), cell(QStringLiteral("td"), bankLine2));
    h += QLatin1String("</table>\n");
    h += QStringLiteral("<p class=\"foot\">%1</p>\n</body></html>\n").arg(esc(texts.text(T::ReportFooter)));
    // UTF-8, matching the charset in the head.
    return h.toUtf8();
}

Result<void> writeCommissioningReport(const ReportSource &source, const QString &path)
{
    const Result<QByteArray> report = commissioningReport(source);
    // A failed build passes its failure on, and no file is written.
    if (!report)
        return report.failure();
    QString error;
    // Write errors come back as a Failure with writeFileSafely's message.
    if (!writeFileSafely(path, *report, &error))
        return Failure{error};
    return {};
}

/*
 * Helpers shared by the GSDML tests. parGen builds a ParGen.xml body, gsdmlFacts reads the
 * attributes the tests compare out of a parsed GSDML tree, and xmllintComplaint runs the external
 * checker.
 */
#include "GsdmlTestSupport.h"

#include <QProcess>
#include <QStandardPaths>

#include <initializer_list>

// The port element and the comment after the root are always present, so readers must skip
// elements and nodes they do not use; a null pointer leaves an element out, while an empty string
// writes an empty element.
QByteArray parGen(const char *nbIn, const char *nbOut, const char *stationName)
{
    QByteArray xml = "<Par_Gen><PROFINET_PORT>2000</PROFINET_PORT>";
    if (stationName)
        xml += QByteArray("<PROFINET_NAME_STA>") + stationName + "</PROFINET_NAME_STA>";
    if (nbIn)
        xml += QByteArray("<PROFINET_NB_IN>") + nbIn + "</PROFINET_NB_IN>";
    if (nbOut)
        xml += QByteArray("<PROFINET_NB_OUT>") + nbOut + "</PROFINET_NB_OUT>";
    return xml + "</Par_Gen><!--SW_VERSION = 1.003-->";
}

namespace {

// Descends one child name per step and stays null once any step is missing, so a short tree gives
// null instead of a crash.
const XmlNode *at(const XmlNode *node, std::initializer_list<const char16_t *> path)
{
    for (const char16_t *name : path)
        node = node ? node->child(name) : nullptr;
    return node;
}

QString attr(const XmlNode *node, const char16_t *name)
{
    // The two markers tell a missing attribute from a missing element in a failed comparison.
    return node ? node->attribute(name).value_or(QStringLiteral("<missing>")) : QStringLiteral("<no element>");
}

} // namespace

GsdmlFacts gsdmlFacts(const XmlDocument &document)
{
    const XmlNode *process = at(document.topLevelElement(u"ISO15745Profile"), {u"ProfileBody", u"ApplicationProcess"});
    const XmlNode *dap = at(process, {u"DeviceAccessPointList", u"DeviceAccessPointItem"});
    const XmlNode *config = at(dap, {u"IOConfigData"});
    const XmlNode *io =
        at(process, {u"ModuleList", u"ModuleItem", u"VirtualSubmoduleList", u"VirtualSubmoduleItem", u"IOData"});
    // The values follow the field order of GsdmlFacts, because the struct is filled by aggregate
    // initialisation.
    return {attr(dap, u"ImplementationType"), attr(dap, u"DNS_CompatibleName"),
        attr(at(io, {u"Input", u"DataItem"}), u"Length"), attr(at(io, {u"Output", u"DataItem"}), u"Length"),
        attr(config, u"MaxInputLength"), attr(config, u"MaxOutputLength"), attr(config, u"MaxDataLength")};
}

QString xmllintComplaint(const QString &path)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        return QString();
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), path});
    // The checker gets 30 seconds before the run counts as a complaint.
    if (!p.waitForFinished(30000))
        return QStringLiteral("xmllint did not finish");
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return QString();
    // A crash or a non-zero exit yields xmllint's error output.
    return QString::fromLocal8Bit(p.readAllStandardError());
}

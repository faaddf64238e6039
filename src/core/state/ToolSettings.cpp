/*
 * Reads and writes the settings file as a small XML tree of four groups below the root.
 * readToolSettings starts from the defaults and replaces only the values it finds, so a missing
 * file, bad XML or a missing element each leave the default in place. buildToolSettings writes the
 * same group and value names that readToolSettings looks up, so the two must be changed together.
 * toolSettingsXml and writeToolSettings share that builder.
 */
#include "core/state/ToolSettings.h"

#include "core/common/XmlTree.h"
#include "core/common/XmlWriter.h"

#include <QFileInfo>

namespace {

// The text of root/group/value, or nothing when a step is missing or the value
// element holds more than plain text.
std::optional<QString> valueOf(const XmlNode *root, QStringView group, QStringView value)
{
    const XmlNode *g = root ? root->child(group) : nullptr;
    const XmlNode *v = g ? g->child(value) : nullptr;
    if (!v || v->hasChildElements())
        return std::nullopt;
    return v->text();
}

} // namespace

ToolSettings readToolSettings(const QString &path)
{
    ToolSettings s;
    if (!QFileInfo(path).isFile())
        return s;
    const XmlLoadResult loaded = loadXmlFile(path);
    if (!loaded.ok)
        return s;
    // The root element's name is not checked; the groups are looked up below whatever element
    // comes first.
    const XmlNode *root = loaded.document.firstNode();

    auto text = [&](QStringView group, QStringView value, QString &target) {
        // A value that is present replaces the default with its text, and a missing one keeps the
        // default.
        if (auto t = valueOf(root, group, value))
            target = *t;
    };
    auto flag = [&](QStringView value, bool &target) {
        if (auto t = valueOf(root, u"lastinternet", value))
            target = *t == QLatin1String("1");
    };
    text(u"lastproj", u"projectname", s.Conf_Name);
    text(u"lastipadd", u"ipaddress", s.Last_IP_Address);
    text(u"lastlang", u"language", s.Language_Name);
    flag(u"enable_internet", s.enable_internet);
    flag(u"enable_update", s.enable_update);
    flag(u"enable_jump_field_tables", s.enable_jump_field_tables);
    flag(u"Double_Click_Auto_Size", s.Double_Click_Auto_Size);
    return s;
}

namespace {

void buildToolSettings(XmlWriter &w, const ToolSettings &s)
{
    // Flags are written as "1" and "0", the form that the reader's flag lambda expects.
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    w.startElement(QStringLiteral("Conf_Settings"));
    w.startElement(QStringLiteral("lastproj"));
    w.textElement(QStringLiteral("projectname"), s.Conf_Name);
    w.endElement();
    w.startElement(QStringLiteral("lastipadd"));
    w.textElement(QStringLiteral("ipaddress"), s.Last_IP_Address);
    w.endElement();
    w.startElement(QStringLiteral("lastlang"));
    w.textElement(QStringLiteral("language"), s.Language_Name);
    w.endElement();
    w.startElement(QStringLiteral("lastinternet"));
    w.textElement(QStringLiteral("enable_internet"), flag(s.enable_internet));
    w.textElement(QStringLiteral("enable_update"), flag(s.enable_update));
    w.textElement(QStringLiteral("enable_jump_field_tables"), flag(s.enable_jump_field_tables));
    w.textElement(QStringLiteral("Double_Click_Auto_Size"), flag(s.Double_Click_Auto_Size));
    w.endElement();
    w.endElement();
}

} // namespace

QByteArray toolSettingsXml(const ToolSettings &settings)
{
    XmlWriter w;
    buildToolSettings(w, settings);
    return w.toUtf8();
}

Result<void> writeToolSettings(const QString &path, const ToolSettings &settings)
{
    // A value XML cannot hold is refused with its name rather than silently left out.
    XmlWriter w;
    buildToolSettings(w, settings);
    QString error;
    // The writer's error text becomes the Failure, so the message names the file and the reason.
    if (!writeXmlFileSafely(path, w, &error))
        return Failure{error};
    return {};
}

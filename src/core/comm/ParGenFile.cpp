/*
 * Maps the communication parameters between a fixed table of field descriptions and an XML file
 * with one element per field. kFields is indexed by Field and gives each field its element name,
 * whether it is a check box, its default and its design value. Values keeps texts and check box
 * states side by side and converts them to and from their stored text through that table. read()
 * starts from the defaults, lets load() refuse a bad file, then lays every element it finds over
 * them, the older-layout elements last. document() and write() both build their output through
 * composed().
 */
#include "core/comm/ParGenFile.h"

#include "core/common/Product.h"
#include "core/common/XmlTree.h"
#include "core/common/XmlWriter.h"
#include "core/lang/LangTable.h"
#include "core/lang/Texts.h"

#include <QFileInfo>

namespace ParGen {

namespace {

// Kind markers for the flag column of the table below, so each row reads as Flag or Text rather
// than a bare bool.
constexpr bool Flag = true;
constexpr bool Text = false;

// Element, kind, default, design value of the editor's field.
constexpr FieldInfo kFields[FieldCount] = {
    {u"Eth_Conn_Device_Name", Text, u"", u""},
    {u"Eth_Conn_DHCP_Cable", Flag, u"0", u"0"},
    {u"Eth_Conn_DHCP_WiFi", Flag, u"0", u"0"},
    {u"Eth_Conn_Enable_DNS", Flag, u"0", u"0"},
    {u"Eth_Conn_Primary_DNS1", Text, u"8", u"8"},
    {u"Eth_Conn_Primary_DNS2", Text, u"8", u"8"},
    {u"Eth_Conn_Primary_DNS3", Text, u"8", u"8"},
    {u"Eth_Conn_Primary_DNS4", Text, u"8", u"8"},
    {u"Eth_Conn_Secondary_DNS1", Text, u"8", u"8"},
    {u"Eth_Conn_Secondary_DNS2", Text, u"8", u"8"},
    {u"Eth_Conn_Secondary_DNS3", Text, u"8", u"8"},
    {u"Eth_Conn_Secondary_DNS4", Text, u"8", u"8"},
    {u"OPC_UA_Server_IP1", Text, u"192", u"192"},
    {u"OPC_UA_Server_IP2", Text, u"168", u"168"},
    {u"OPC_UA_Server_IP3", Text, u"0", u"0"},
    {u"OPC_UA_Server_IP4", Text, u"10", u"5"},
    {u"OPC_UA_Server_SM1", Text, u"255", u"192"},
    {u"OPC_UA_Server_SM2", Text, u"255", u"168"},
    {u"OPC_UA_Server_SM3", Text, u"255", u"0"},
    {u"OPC_UA_Server_SM4", Text, u"0", u"5"},
    {u"OPC_UA_Server_GAT1", Text, u"192", u"192"},
    {u"OPC_UA_Server_GAT2", Text, u"168", u"168"},
    {u"OPC_UA_Server_GAT3", Text, u"0", u"0"},
    {u"OPC_UA_Server_GAT4", Text, u"1", u"5"},
    {u"OPC_UA_Server_EN_GAT", Flag, u"0", u"0"},
    {u"OPC_UA_Server_Port", Text, u"4840", u"4840"},
    {u"OPC_UA_Server_Reset_Inactivity", Flag, u"0", u"0"},
    {u"OPC_UA_Server_Reset_Inactivity_Time", Text, u"1440", u"1"},
    {u"NTP_Server_URL", Text, u"", u""},
    {u"NTP_Poll_Time", Text, u"", u""},
    {u"PROFINET_IP1", Text, u"192", u"192"},
    {u"PROFINET_IP2", Text, u"168", u"168"},
    {u"PROFINET_IP3", Text, u"0", u"0"},
    {u"PROFINET_IP4", Text, u"5", u"5"},
    {u"PROFINET_SM1", Text, u"255", u"192"},
    {u"PROFINET_SM2", Text, u"255", u"168"},
    {u"PROFINET_SM3", Text, u"255", u"0"},
    {u"PROFINET_SM4", Text, u"0", u"5"},
    {u"PROFINET_GAT1", Text, u"192", u"192"},
    {u"PROFINET_GAT2", Text, u"168", u"168"},
    {u"PROFINET_GAT3", Text, u"0", u"0"},
    {u"PROFINET_GAT4", Text, u"1", u"5"},
    {u"PROFINET_EN_GAT", Flag, u"0", u"0"},
    {u"PROFINET_PORT", Text, u"2000", u"502"},
    {u"PROFINET_NAME_STA", Text, u"devicename1", u"devicename1"},
    {u"PROFINET_NB_IN", Text, u"1438", u"1438"},
    {u"PROFINET_NB_OUT", Text, u"1438", u"1438"},
    {u"PROFINET_ENABLE_DIAGNOSTIC", Flag, u"0", u"0"},
    {u"PROFINET_DIAGNOSTIC_ADDRESS", Text, u"0", u"0"},
};

// Elements of the older layout: the primary DNS server was stored under the
// OPC UA server's names, and its enabling flag too.
constexpr QStringView kOldPrimaryDns[4] = {
    u"OPC_UA_Server_DNS1", u"OPC_UA_Server_DNS2", u"OPC_UA_Server_DNS3", u"OPC_UA_Server_DNS4"};
constexpr QStringView kOldEnableDns = u"OPC_UA_Server_EN_DNS";

const QString kRootName = QStringLiteral("Par_Gen");
// Only this exact text ticks a check box in setStored(); any other text, such as "true" or " 1",
// clears it. stored() writes back only kTicked or kClear.
const QString kTicked = QStringLiteral("1");
const QString kClear = QStringLiteral("0");

// Builds a Values from one string column of kFields, picked by member pointer, so defaults() and
// designValues() share one loop. Each text goes through setStored(), and every Flag row holds "0"
// in both columns, so both results start with every box clear.
Values valuesFromColumn(QStringView FieldInfo::*column)
{
    Values v;
    for (int f = 0; f < FieldCount; ++f)
        v.setStored(Field(f), (kFields[f].*column).toString());
    return v;
}

} // namespace

std::span<const FieldInfo, FieldCount> fields()
{
    return std::span<const FieldInfo, FieldCount>(kFields);
}

// Linear, case-sensitive search over the table; the first exact match wins. An unknown name gives
// FieldCount, which a caller must check before using the result as an index.
Field fieldNamed(QStringView element)
{
    for (int f = 0; f < FieldCount; ++f)
        if (kFields[f].element == element)
            return Field(f);
    return FieldCount;
}

QString Values::stored(Field f) const
{
    // The slot of the other kind is ignored: a flag field answers from flags even if its text slot
    // holds something.
    if (kFields[f].flag)
        return flags[f] ? kTicked : kClear;
    return texts[f];
}

void Values::setStored(Field f, const QString &text)
{
    if (kFields[f].flag)
        flags[f] = text == kTicked;
    else
        texts[f] = text;
}

Values defaults()
{
    return valuesFromColumn(&FieldInfo::defaultText);
}

Values designValues()
{
    return valuesFromColumn(&FieldInfo::designText);
}

bool load(const QString &path, const LangTable &texts, XmlLoadResult *loaded, QString *error)
{
    *loaded = loadXmlFile(path);
    if (!loaded->ok) {
        *error = loaded->errorText(path);
        return false;
    }
    const XmlNode *first = loaded->document.firstNode();
    // An empty document has no first node and passes here. Any non-element kind other than the
    // three tested below is reported with the comment text.
    if (first && !first->isElement()) {
        int what = Text::ParameterFile::Comment;
        if (first->kind == XmlNode::Kind::Declaration)
            what = Text::ParameterFile::Declaration;
        else if (first->kind == XmlNode::Kind::ProcessingInstruction)
            what = Text::ParameterFile::ProcessingInstruction;
        else if (first->kind == XmlNode::Kind::DocumentType)
            what = Text::ParameterFile::DocumentType;
        *error = texts.text(Text::ParameterFile::NotBeginningWithRoot).arg(path, texts.text(what));
        // The parsed document stays in *loaded, but ok is cleared so that it agrees with the false
        // return.
        loaded->ok = false;
        return false;
    }
    return true;
}

ReadResult read(const QString &path)
{
    // Built on the first call and shared by every later call; C++ makes this initialisation of a
    // local static happen once.
    static const LangTable english = [] {
        LangTable t;
        t.Build_Default_Table();
        return t;
    }();
    return read(path, english);
}

ReadResult read(const QString &path, const LangTable &texts)
{
    ReadResult result;
    result.values = defaults();
    if (!QFileInfo::exists(path)) {
        result.ok = true;
        return result;
    }
    XmlLoadResult loaded;
    // On refusal ok stays false while values already hold the defaults, so the result carries
    // usable values alongside error.
    if (!load(path, texts, &loaded, &result.error))
        return result;
    result.ok = true;
    // An empty document has no children to find: every field keeps its default.
    const XmlNode *root = loaded.document.firstNode();
    if (!root)
        return result;
    Values &v = result.values;
    // Each element found replaces its field's value, and a field absent from the file keeps the
    // default set above. A file holding only <PROFINET_PORT>600</PROFINET_PORT> gives every
    // default except a port of "600".
    for (int f = 0; f < FieldCount; ++f) {
        if (f == Eth_Conn_DHCP_WiFi)
            continue; // never read: this product has no Wi-Fi
        if (const XmlNode *e = root->child(kFields[f].element))
            v.setStored(Field(f), e->text());
    }
    // This runs after the main loop, so when a file holds both layouts the older elements win:
    // OPC_UA_Server_DNS2 overwrites Eth_Conn_Primary_DNS2. Adding i relies on the four primary DNS
    // fields being consecutive in Field.
    for (int i = 0; i < 4; ++i)
        if (const XmlNode *e = root->child(kOldPrimaryDns[i]))
            v.setStored(Field(Eth_Conn_Primary_DNS1 + i), e->text());
    // The older enabling flag likewise wins over Eth_Conn_Enable_DNS when both are present.
    if (const XmlNode *e = root->child(kOldEnableDns))
        v.setStored(Eth_Conn_Enable_DNS, e->text());
    return result;
}

namespace {

// Writes the root, then every field in Field order, then the version comment after the root has
// closed. The Wi-Fi slot is forced to "0" whatever values holds, which matches read() never taking
// it from the file.
XmlWriter composed(const Values &values)
{
    XmlWriter w;
    w.startElement(kRootName);
    for (int f = 0; f < FieldCount; ++f)
        w.textElement(kFields[f].element.toString(), f == Eth_Conn_DHCP_WiFi ? kClear : values.stored(Field(f)));
    w.endElement();
    w.comment(Product::Version_Comment);
    return w;
}

} // namespace

QByteArray document(const Values &values, QString *error)
{
    // Composes afresh on each call; the bytes and any reason in *error come from
    // XmlWriter::finish().
    return composed(values).finish(error);
}

bool write(const QString &path, const Values &values, QString *error)
{
    // Builds the same document as document(), so equal values give the same content here as there.
    XmlWriter w = composed(values);
    return writeXmlFileSafely(path, w, error);
}

} // namespace ParGen

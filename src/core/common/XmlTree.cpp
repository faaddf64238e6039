/*
 * Builds a read-only tree of XmlNode values from XML text, either held in memory or read from a
 * file, and answers lookups on it. parse() reads a QXmlStreamReader token by token and keeps a
 * stack of pointers to the elements still open. Each new node goes to the innermost open element,
 * or to the document's own list when none is open. Any reader error, including the depth limit
 * raised here, discards the partial tree and reports the message and position instead.
 */
#include "core/common/XmlTree.h"

#include "core/common/InputFile.h"

#include <QDir>
#include <QXmlStreamReader>

XmlNode::~XmlNode()
{
    if (children.empty())
        return;
    // Every node taken out loses its children to the list before it goes, so no
    // destructor below this one has anything left to descend into.
    std::vector<XmlNode> pending = std::move(children);
    // A moved-from vector is valid but unspecified, so clear() makes sure this node's own
    // destruction finds it empty.
    children.clear();
    while (!pending.empty()) {
        XmlNode last = std::move(pending.back());
        pending.pop_back();
        // Each popped node hands its children to pending, so it owns nothing when it goes out of
        // scope at the end of the iteration, and the work stays one loop however deep the tree is.
        for (XmlNode &c : last.children)
            pending.push_back(std::move(c));
        last.children.clear();
    }
}

const XmlNode *XmlNode::child(QStringView childName) const
{
    for (const XmlNode &c : children)
        if (c.kind == Kind::Element && c.name == childName)
            return &c;
    return nullptr;
}

std::vector<const XmlNode *> XmlNode::childElements() const
{
    std::vector<const XmlNode *> result;
    for (const XmlNode &c : children)
        if (c.kind == Kind::Element)
            result.push_back(&c);
    return result;
}

bool XmlNode::hasChildElements() const
{
    for (const XmlNode &c : children)
        if (c.kind == Kind::Element)
            return true;
    return false;
}

QString XmlNode::text() const
{
    QString result;
    // Only direct text children count: for <a>x<b>y</b>z</a> the text of a is "xz", and comments
    // and the text inside b are left out.
    for (const XmlNode &c : children)
        if (c.kind == Kind::Text)
            result += c.value;
    return result;
}

std::optional<QString> XmlNode::attribute(QStringView attributeName) const
{
    // The first attribute with the name wins. Names are compared as qualified names, prefix
    // included, since that is how parse() stores them.
    for (const auto &[n, v] : attributes)
        if (n == attributeName)
            return v;
    return std::nullopt;
}

const XmlNode *XmlDocument::topLevelElement(QStringView elementName) const
{
    for (const XmlNode &n : nodes)
        if (n.kind == XmlNode::Kind::Element && n.name == elementName)
            return &n;
    return nullptr;
}

QString XmlLoadResult::errorText(const QString &path) const
{
    if (line <= 0)
        return QStringLiteral("%1: %2").arg(path, message);
    return QStringLiteral("%1: %2 (line %3, column %4)").arg(path, message).arg(line).arg(column);
}

namespace {

XmlLoadResult parse(QXmlStreamReader &reader)
{
    XmlLoadResult result;
    std::vector<XmlNode *> open; // the chain of open elements

    // The pointers in open stay valid. A push only goes into the innermost open element's
    // children, or into the document list when none is open. That element sits in its parent's
    // vector, which gets no new entries until the element is closed.
    auto append = [&](XmlNode node) -> XmlNode * {
        std::vector<XmlNode> &list = open.empty() ? result.document.nodes : open.back()->children;
        list.push_back(std::move(node));
        return &list.back();
    };

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            // Only a declared version shows that the text began with an XML declaration; the node
            // records that it was there, not its attributes.
            if (!reader.documentVersion().isEmpty()) {
                XmlNode decl;
                decl.kind = XmlNode::Kind::Declaration;
                decl.name = QStringLiteral("xml");
                append(std::move(decl));
            }
            break;
        case QXmlStreamReader::DTD: {
            XmlNode dtd;
            dtd.kind = XmlNode::Kind::DocumentType;
            dtd.value = reader.text().toString();
            append(std::move(dtd));
            break;
        }
        case QXmlStreamReader::StartElement: {
            // With 64 elements already open the new one would be the 65th level. raiseError() ends
            // the read loop and sends the result down the error path below.
            if (open.size() >= size_t(XmlMaxDepth)) {
                reader.raiseError(QStringLiteral("Elements are nested deeper than %1 levels.").arg(XmlMaxDepth));
                break;
            }
            XmlNode element;
            element.kind = XmlNode::Kind::Element;
            element.name = reader.qualifiedName().toString();
            for (const QXmlStreamAttribute &a : reader.attributes())
                element.attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
            open.push_back(append(std::move(element)));
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Whitespace between document-level nodes is not a node.
            if (!open.empty()) {
                XmlNode text;
                text.kind = XmlNode::Kind::Text;
                text.value = reader.text().toString();
                append(std::move(text));
            }
            break;
        case QXmlStreamReader::Comment: {
            XmlNode comment;
            comment.kind = XmlNode::Kind::Comment;
            comment.value = reader.text().toString();
            append(std::move(comment));
            break;
        }
        case QXmlStreamReader::ProcessingInstruction: {
            XmlNode pi;
            pi.kind = XmlNode::Kind::ProcessingInstruction;
            pi.name = reader.processingInstructionTarget().toString();
            pi.value = reader.processingInstructionData().toString();
            append(std::move(pi));
            break;
        }
        default:
            break;
        }
    }

    if (reader.hasError()) {
        result.message = reader.errorString();
        result.line = reader.lineNumber();
        result.column = reader.columnNumber();
        // The partial tree is dropped, so a failed result never carries half a document.
        result.document = XmlDocument();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace

XmlLoadResult parseXml(const QByteArray &data)
{
    QXmlStreamReader reader(data);
    return parse(reader);
}

XmlLoadResult loadXmlFile(const QString &path)
{
    const Result<QByteArray> data = readInputFile(path, InputLimit::Xml);
    if (!data) {
        XmlLoadResult result;
        // The reader names the file itself; errorText() puts the path in front.
        const QString prefix = QDir::toNativeSeparators(path) + QStringLiteral(": ");
        // For example, "a.xml: too large" for path a.xml becomes "too large"; errorText() then
        // adds the path back once.
        result.message = data.error().startsWith(prefix) ? data.error().mid(prefix.size()) : data.error();
        return result;
    }
    return parseXml(*data);
}

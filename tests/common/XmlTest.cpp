/*
 * Checks the XmlTree parser and XmlWriter against each other. It covers how parseXml lays out
 * top-level nodes, keeps text exactly and finds children, and how it reports errors with their
 * place. It also checks that what XmlWriter emits reads back unchanged, or is refused when XML
 * cannot hold a character.
 */
#include "core/common/XmlTree.h"
#include "core/common/XmlWriter.h"

#include <gtest/gtest.h>

TEST(XmlTree, FirstNodeIsWhateverComesFirst)
{
    const auto withDecl = parseXml("<?xml version=\"1.0\"?><Root><a>1</a></Root>");
    ASSERT_TRUE(withDecl.ok);
    ASSERT_NE(withDecl.document.firstNode(), nullptr);
    // The declaration counts as the first node, so a caller that wants the root element must look
    // it up by name with topLevelElement.
    EXPECT_FALSE(withDecl.document.firstNode()->isElement());
    EXPECT_EQ(withDecl.document.firstNode()->child(u"a"), nullptr);
    EXPECT_NE(withDecl.document.topLevelElement(u"Root"), nullptr);

    const auto withComment = parseXml("<!-- c --><Root/>");
    ASSERT_TRUE(withComment.ok);
    EXPECT_EQ(withComment.document.firstNode()->kind, XmlNode::Kind::Comment);

    // Leading whitespace yields no node while the trailing comment does, hence two top-level
    // nodes.
    const auto plain = parseXml("  \n<Other><a>x</a></Other><!--SW_VERSION = 1.003-->");
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(plain.document.firstNode()->name, QStringLiteral("Other"));
    EXPECT_EQ(plain.document.nodes.size(), 2u);
}

TEST(XmlTree, KeepsTextExactlyAndFindsFirstChildByExactName)
{
    const auto r =
        parseXml("<R>\n  <a>  </a>\n  <a>second</a>\n  <A>upper</A><b>x&amp;y&lt;</b><c><![CDATA[q<]]></c></R>");
    ASSERT_TRUE(r.ok);
    const XmlNode *root = r.document.firstNode();
    // Whitespace-only text is kept, not trimmed, and child returns the first of the two a
    // elements. Lookup is case-sensitive, as the A element shows.
    EXPECT_EQ(root->child(u"a")->text(), QStringLiteral("  "));
    EXPECT_EQ(root->child(u"A")->text(), QStringLiteral("upper"));
    EXPECT_EQ(root->child(u"b")->text(), QStringLiteral("x&y<"));
    EXPECT_EQ(root->child(u"c")->text(), QStringLiteral("q<"));
    EXPECT_EQ(root->child(u"missing"), nullptr);
    // Five elements: both a, plus A, b and c. The whitespace text between them is not counted.
    EXPECT_EQ(root->childElements().size(), 5u);
}

TEST(XmlTree, ReportsParserErrorWithPlace)
{
    const auto r = parseXml("<R>\n<a></b></R>");
    EXPECT_FALSE(r.ok);
    // The mismatched closing tag is on the second line of the input.
    EXPECT_EQ(r.line, 2);
    EXPECT_GT(r.column, 0);
    EXPECT_TRUE(r.errorText(QStringLiteral("f.xml")).startsWith(QStringLiteral("f.xml: ")));
    EXPECT_TRUE(r.errorText(QStringLiteral("f.xml")).contains(QStringLiteral("line 2")));
    EXPECT_FALSE(parseXml("").ok);
    EXPECT_FALSE(parseXml("\x01\x02garbage").ok);
}

TEST(XmlWriter, WritesWithoutDeclarationAndReadsBackUnchanged)
{
    // Mixes markup characters, both quotes, tab, CR LF, non-ASCII and spaces at both ends. All of
    // these must survive escaping, both in element text and in an attribute.
    const QString tricky = QStringLiteral("  a&b<c>d\"e'f\tg\r\nh\u00e9\u4e2d ");
    XmlWriter w;
    w.startElement(QStringLiteral("Root"));
    w.textElement(QStringLiteral("t"), tricky);
    w.textElement(QStringLiteral("empty"), QString());
    w.startElement(QStringLiteral("row"));
    w.attribute(QStringLiteral("Name"), tricky);
    w.endElement();
    w.endElement();
    w.comment(QStringLiteral("SW_VERSION = 1.003"));
    ASSERT_TRUE(w.ok());
    const QByteArray bytes = w.toUtf8();
    EXPECT_TRUE(bytes.startsWith("<Root><t>"));
    EXPECT_TRUE(bytes.endsWith("</Root><!--SW_VERSION = 1.003-->"));
    // Empty text is written as a self-closing element and reads back as an empty string.
    EXPECT_TRUE(bytes.contains("<empty/>"));

    const auto r = parseXml(bytes);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const XmlNode *root = r.document.firstNode();
    EXPECT_EQ(root->child(u"t")->text(), tricky);
    EXPECT_EQ(root->child(u"empty")->text(), QString());
    EXPECT_EQ(*root->child(u"row")->attribute(u"Name"), tricky);
}

TEST(XmlWriter, RefusesCharactersXmlCannotHold)
{
    XmlWriter w;
    w.startElement(QStringLiteral("Root"));
    w.textElement(QStringLiteral("Eth_Conn_Device_Name"), QStringLiteral("a") + QChar(1));
    w.endElement();
    EXPECT_FALSE(w.ok());
    // The error names both the element and the code point, so the message points at the bad value.
    EXPECT_TRUE(w.error().contains(QStringLiteral("Eth_Conn_Device_Name")));
    EXPECT_TRUE(w.error().contains(QStringLiteral("U+0001")));
}

/*
 * Builds an XML document as text in m_out and hands it out as UTF-8. startElement leaves the start
 * tag open so that attribute() can add to it. Whatever writes content closes the tag first, and
 * endElement() turns a tag that got nothing into "<name/>". m_open holds the names of the open
 * elements, used for end tags and to name where a bad character was. escape() keeps only the first
 * such problem, and finish() then gives no document.
 */
#include "core/common/XmlWriter.h"

#include "core/common/SafeFile.h"

void XmlWriter::closeStartTag()
{
    if (m_startTagOpen) {
        m_out += u'>';
        m_startTagOpen = false;
    }
}

void XmlWriter::startElement(const QString &name)
{
    closeStartTag();
    m_out += u'<';
    m_out += name;
    m_open.append(name);
    m_startTagOpen = true;
}

void XmlWriter::attribute(const QString &name, const QString &value)
{
    Q_ASSERT(m_startTagOpen);
    m_out += u' ';
    m_out += name;
    m_out += QLatin1String("=\"");
    // The place named in an error is the innermost element plus the attribute, as "item@id" for
    // attribute id of element item.
    escape(value, true, m_open.isEmpty() ? name : m_open.last() + u'@' + name);
    m_out += u'"';
}

void XmlWriter::text(const QString &value)
{
    // Returning before closeStartTag() keeps the tag open, so an empty text still yields "<name/>"
    // from textElement().
    if (value.isEmpty())
        return;
    closeStartTag();
    escape(value, false, m_open.isEmpty() ? QString() : m_open.last());
}

void XmlWriter::endElement()
{
    const QString name = m_open.takeLast();
    if (m_startTagOpen) {
        m_out += QLatin1String("/>");
        m_startTagOpen = false;
    } else {
        m_out += QLatin1String("</");
        m_out += name;
        m_out += u'>';
    }
}

void XmlWriter::comment(const QString &value)
{
    closeStartTag();
    m_out += QLatin1String("<!--");
    m_out += value;
    m_out += QLatin1String("-->");
}

void XmlWriter::textElement(const QString &name, const QString &value)
{
    startElement(name);
    text(value);
    endElement();
}

QByteArray XmlWriter::toUtf8()
{
    // Unlike finish(), this returns the text whatever error() holds.
    closeStartTag();
    return m_out.toUtf8();
}

QByteArray XmlWriter::finish(QString *error)
{
    if (!ok()) {
        if (error)
            *error = m_error;
        return {};
    }
    return toUtf8();
}

bool writeXmlFileSafely(const QString &path, XmlWriter &xml, QString *error)
{
    QString why;
    const QByteArray data = xml.finish(&why);
    // An empty result counts as failure, whether it came from an error or from a writer that was
    // given nothing; writeFileSafely is then never called.
    if (data.isEmpty()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path, why);
        return false;
    }
    return writeFileSafely(path, data, error);
}

void XmlWriter::escape(const QString &value, bool inAttribute, const QString &where)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const char16_t u = c.unicode();
        switch (u) {
        case u'&':
            m_out += QLatin1String("&amp;");
            continue;
        case u'<':
            m_out += QLatin1String("&lt;");
            continue;
        case u'>':
            m_out += QLatin1String("&gt;");
            continue;
        // A carriage return always becomes a reference, since a reader turns a literal one into a
        // line feed. Tab and line feed need one only inside attributes, where a reader turns them
        // into spaces.
        case u'\r':
            m_out += QLatin1String("&#13;");
            continue;
        case u'"':
            m_out += inAttribute ? QLatin1String("&quot;") : QLatin1String("\"");
            continue;
        case u'\t':
            m_out += inAttribute ? QLatin1String("&#9;") : QLatin1String("\t");
            continue;
        case u'\n':
            m_out += inAttribute ? QLatin1String("&#10;") : QLatin1String("\n");
            continue;
        default:
            break;
        }
        bool valid = u >= 0x20 && u != 0xFFFE && u != 0xFFFF;
        if (c.isHighSurrogate()) {
            // A high surrogate followed by a low one is copied as a pair. A high surrogate at the
            // end or before anything else, and a low surrogate on its own, is invalid.
            valid = i + 1 < value.size() && value.at(i + 1).isLowSurrogate();
            if (valid) {
                m_out += c;
                m_out += value.at(++i);
                continue;
            }
        } else if (c.isLowSurrogate()) {
            valid = false;
        }
        // The character is dropped. For U+001F in element note, the message names "note" and
        // "U+001F", with the code point in upper case and padded to four digits.
        if (!valid) {
            if (m_error.isEmpty())
                m_error = QStringLiteral("The text of %1 holds the character U+%2, which an XML file cannot store.")
                              .arg(where, QString::number(u, 16).toUpper().rightJustified(4, QLatin1Char('0')));
            continue;
        }
        m_out += c;
    }
}

// Writes the seed corpora of the fuzz targets, each made by the program's own
// writers, and the dictionary of the formats' names:
//
//     fuzz_seeds OUT_DIR     ->  OUT_DIR/<target>/*, OUT_DIR/tessera.dict
//
// Besides ordinary files: nesting past the depth limit, and bank files at and one
// byte past the size limit.
#include "core/comm/ParGenFile.h"
#include "core/common/XmlTree.h"
#include "core/image/BankCompiler.h"
#include "core/image/BankLayout.h"
#include "core/lang/LangTable.h"
#include "core/opcua/VariableCsv.h"
#include "core/opcua/VariableFile.h"
#include "core/opcua/VariableTable.h"
#include "core/state/ToolSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <algorithm>

#include <cstdio>

namespace {

// The output folder. main sets it before the first call of put.
QDir out;

// Makes the target's subfolder if needed. A failed open or a short write ends the program with
// status 1.
void put(const char *target, const QString &name, const QByteArray &data)
{
    out.mkpath(QLatin1String(target));
    QFile f(out.filePath(QLatin1String(target) + u'/' + name));
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
}

// Wraps `depth` nested <a> elements around "x" inside the root: nested("R", 2) gives
// "<R><a><a>x</a></a></R>", which is depth + 1 levels counting the root.
QByteArray nested(const QByteArray &root, int depth)
{
    return "<" + root + ">" + QByteArray("<a>").repeated(depth) + "x" + QByteArray("</a>").repeated(depth) + "</" + root
           + ">";
}

// A small variable list with one variable of every type, made by the CSV reader.
void fillSampleTable(VariableTable &table)
{
    // A header row of the attribute names, then one row per type code. Only Enable, Type, Position
    // and Name are filled; every other column is left empty.
    QByteArray csv = VariableTable::attributeNames().join(u',').toUtf8() + "\n";
    int position = 0;
    for (const Bank2::TypeCode &t : Bank2::TypeCodes) {
        QStringList row;
        for (const QString &a : VariableTable::attributeNames()) {
            if (a == QLatin1String("Enable"))
                row << QStringLiteral("Y");
            else if (a == QLatin1String("Type"))
                row << QLatin1String(t.name);
            else if (a == QLatin1String("Position"))
                row << QString::number(position);
            else if (a == QLatin1String("Name"))
                row << QStringLiteral("var_%1").arg(QLatin1String(t.name)).replace(u' ', u'_');
            else
                row << QString();
        }
        // Positions step by 8 (0, 8, 16, …) so that the variables do not overlap.
        position += 8;
        csv += row.join(u',').toUtf8() + "\n";
    }
    // The table is reset before reading, so it holds only these rows.
    table.resetRows();
    (void)readVariablesCsv(csv, table);
}

// Writes the first upTo entries as "STRk = ¶text¶ /#/ remark" with CRLF line ends, taking each
// text from the table it is given.
QByteArray languageText(const LangTable &table, int upTo)
{
    const QChar pilcrow(0x00B6);
    QString text;
    for (int k = 0; k < upTo; ++k)
        text += QStringLiteral("STR%1 = %2%3%2 /#/ remark\r\n").arg(k).arg(pilcrow).arg(table.text(k));
    return text.toUtf8();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Exactly one argument, the output folder.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT_DIR\n");
        return 2;
    }
    // The folder is made before out points at it.
    QDir().mkpath(QString::fromLocal8Bit(argv[1]));
    out = QDir(QString::fromLocal8Bit(argv[1]));
    QString error;

    // ParGen.xml, also the plain XML seeds.
    const QByteArray parDefaults = ParGen::document(ParGen::defaults(), &error);
    const QByteArray parDesign = ParGen::document(ParGen::designValues(), &error);
    // The same ParGen seeds feed both the pargen corpus and the plain XML corpus.
    for (const char *t : {"pargen", "xml"}) {
        put(t, QStringLiteral("defaults.xml"), parDefaults);
        put(t, QStringLiteral("design.xml"), parDesign);
        // XmlMaxDepth - 1 gives XmlMaxDepth levels counting the root, right at the limit; the next
        // seed is one level past it.
        put(t, QStringLiteral("deep-64.xml"), nested("Par_Gen", XmlMaxDepth - 1));
        put(t, QStringLiteral("deep-65.xml"), nested("Par_Gen", XmlMaxDepth));
        // Far past the limit.
        put(t, QStringLiteral("deep-2000.xml"), nested("Par_Gen", 2000));
    }

    // The variable list and its CSV form.
    VariableTable table;
    fillSampleTable(table);
    const QByteArray variables = variableFileData(table, &error);
    put("varfile", QStringLiteral("every-type.xml"), variables);
    put("varfile", QStringLiteral("deep.xml"), nested("OPC_UA_Server", 100));
    put("xml", QStringLiteral("variables.xml"), variables);
    // The list is written twice, once with commas and once with semicolons, each time with the
    // opposite value of the last flag.
    put("csv", QStringLiteral("comma.csv"), variablesToCsv(table, table.savedRowCount(), u',', true));
    put("csv", QStringLiteral("semicolon.csv"), variablesToCsv(table, table.savedRowCount(), u';', false));

    // The settings file.
    ToolSettings settings;
    put("settings", QStringLiteral("defaults.xml"), toolSettingsXml(settings));
    settings.Conf_Name = QStringLiteral("Line 3");
    settings.Language_Name = QStringLiteral("Italiano");
    // Every field set here differs from the defaults, so this seed takes paths that defaults.xml
    // does not.
    settings.enable_internet = settings.enable_update = true;
    put("settings", QStringLiteral("set.xml"), toolSettingsXml(settings));
    put("settings", QStringLiteral("deep.xml"), nested("Conf_Settings", 100));

    // Language files in each encoding the reader knows.
    LangTable english;
    english.Build_Default_Table();
    // Only the first 120 entries, in the default texts.
    const QByteArray utf8 = languageText(english, 120);
    const QString text = QString::fromUtf8(utf8);
    put("lng", QStringLiteral("utf8.lng"), utf8);
    // The UTF-8 byte order mark comes first.
    put("lng", QStringLiteral("utf8-bom.lng"), "\xEF\xBB\xBF" + utf8);
    // WriteBom makes the encoder start with the UTF-16 byte order mark.
    QStringEncoder le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    put("lng", QStringLiteral("utf16le.lng"), QByteArray(le.encode(text)));
    QStringEncoder be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    put("lng", QStringLiteral("utf16be.lng"), QByteArray(be.encode(text)));
    // toLatin1 writes one byte per character, so the pilcrow becomes 0xB6, which cp1252 reads as
    // the same character.
    put("lng", QStringLiteral("cp1252.lng"), text.toLatin1());

    // Banks compiled from the seeds above, and the size limit's edges.
    QTemporaryDir conf;
    // Copies seeds written above, so they must exist first. The banks are compiled from the same
    // files as the pargen and varfile seeds.
    QFile::copy(out.filePath(QStringLiteral("pargen/design.xml")), conf.filePath(QStringLiteral("ParGen.xml")));
    QFile::copy(
        out.filePath(QStringLiteral("varfile/every-type.xml")), conf.filePath(QStringLiteral("OPC_UA_Server.xml")));
    BankImages images;
    // A failed compile prints its error and ends with status 1.
    if (!Compile_Bin_Banks(conf.path(), english, &images, &error)) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", qPrintable(error));
        return 1;
    }
    put("bank", QStringLiteral("bank1.bin"), images.bank1);
    put("bank", QStringLiteral("bank2.bin"), images.bank2);
    QByteArray largest = images.bank2;
    // Pads the variable bank with zero bytes up to exactly Bank2::MaxSize: a 300-byte image gets
    // MaxSize - 300 zeros.
    largest.append(QByteArray(Bank2::MaxSize - largest.size(), '\0'));
    put("bank", QStringLiteral("bank2-largest.bin"), largest);
    // One byte past the limit.
    put("bank", QStringLiteral("bank2-one-over.bin"), largest + '\0');

    // Two forms of the version answer: with the "VER. " marker, and as a bare number with CRLF.
    put("version", QStringLiteral("ver.txt"), "VER. 1.004");
    put("version", QStringLiteral("plain.txt"), "2.000\r\n");

    // The dictionary: every element, attribute and type name, and the markers of
    // the language format.
    QSet<QByteArray> words;
    // The set drops names that occur in more than one source.
    for (const ParGen::FieldInfo &f : ParGen::fields())
        words << f.element.toUtf8();
    for (const char *w : {"Par_Gen", "OPC_UA_Server", "OPC_UA_Server_Variables", "row", "Conf_Settings", "lastproj",
             "projectname", "lastipadd", "ipaddress", "lastlang", "language", "lastinternet", "enable_internet",
             "enable_update", "enable_jump_field_tables", "Double_Click_Auto_Size", "Read/Write", "Read",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<!--", "-->", "<![CDATA[", "]]>", "<!DOCTYPE", "&amp;",
             "&#x10FFFF;", "STR", " = ", "/#/", "\xC2\xB6", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", "VER. "})
        words << QByteArray(w);
    for (const QString &a : VariableTable::attributeNames())
        words << a.toUtf8();
    for (const Bank2::TypeCode &t : Bank2::TypeCodes)
        words << QByteArray(t.name);
    QByteArray dict;
    QList<QByteArray> sorted = words.values();
    // Sorted, because QSet order is unspecified, so the dictionary comes out the same on every
    // run.
    std::sort(sorted.begin(), sorted.end());
    for (const QByteArray &w : sorted) {
        QByteArray escaped;
        for (const char c : w) {
            const auto b = quint8(c);
            // Quotes, backslashes, control bytes and bytes of 0x7F and above are written as \x
            // followed by two lowercase hex digits (0xEF gives "\xef"), so each quoted entry stays
            // on one line of printable ASCII.
            if (b == '"' || b == '\\' || b < 0x20 || b >= 0x7F)
                escaped += "\\x" + QByteArray::number(b, 16).rightJustified(2, '0');
            else
                escaped += c;
        }
        dict += "\"" + escaped + "\"\n";
    }
    QFile d(out.filePath(QStringLiteral("tessera.dict")));
    // A failed write of the dictionary ends with status 1 and no message.
    if (!d.open(QIODevice::WriteOnly) || d.write(dict) != dict.size())
        return 1;
    return 0;
}

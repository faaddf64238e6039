/*
 * Implements the compile and inspect commands. compile turns a configuration folder into two bank
 * images through Compile_Bin_Banks, saves them with Save_Bin_Banks, and prints the two file paths
 * under the folder's bin subfolder. inspect reads one bank file and settles its kind from the data
 * or from --bank. It then runs the matching inspector and prints the inspector's text lines. With
 * --json, printInspection parses those lines again and prints them as JSON objects. Both commands
 * report only through the Cli's streams and the exit code they return.
 */
#include "cli/AppContext.h"
#include "cli/Cli.h"
#include "cli/CliJson.h"
#include "core/image/BankCompiler.h"
#include "core/image/BankInspector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

int cmdCompile(Cli &cli)
{
    const AppState state = commandState(cli, false);
    if (cli.positional().size() != 1)
        return cli.usage(QStringLiteral("compile takes one configuration folder"));
    const QString folder = Cli::absolutePath(cli.positional().first());
    if (!QFileInfo(folder).isDir())
        return cli.fileError(QStringLiteral("%1: no such configuration folder").arg(QDir::toNativeSeparators(folder)));

    BankImages images;
    QString error;
    CompileFailure failure = CompileFailure::None;
    // The failure kind tells a refusal, given through cli.refuse, apart from every other failure,
    // which is reported as a file error. None is only the starting value.
    if (!Compile_Bin_Banks(folder, state.Lang_Table, &images, &error, &failure))
        return failure == CompileFailure::Refused ? cli.refuse(error) : cli.fileError(error);
    if (!Save_Bin_Banks(folder, images, &error))
        return cli.fileError(error);
    // These paths are built from the folder name alone, so the printed names have to match the
    // files Save_Bin_Banks writes.
    const QDir bin(QDir(folder).filePath(QStringLiteral("bin")));
    cli.out << QDir::toNativeSeparators(bin.filePath(QStringLiteral("bank1.bin"))) << '\n'
            << QDir::toNativeSeparators(bin.filePath(QStringLiteral("bank2.bin"))) << '\n';
    return ExitDone;
}

namespace {

// The inspection as JSON: each field line ("offset [0xADDRESS] Name   value") as an
// object, with the number of the record it belongs to in a variable bank.
void printInspection(Cli &cli, const QString &path, BankKind kind, qsizetype size, const BankInspection &inspection)
{
    // Example: the line "  12 [0x1A] Speed   300" gives offset 12, name Speed and value 300. The
    // hex address in group 2 is matched but not put into the JSON. The pattern is static, so it is
    // compiled only once.
    static const QRegularExpression fieldLine(QStringLiteral("^\\s*(\\d+) \\[0x([0-9A-Fa-f]+)\\] (\\S+)\\s*(.*)$"));
    // A heading such as "variable 3" sets the record number that the following field lines carry,
    // until the next heading of this kind.
    static const QRegularExpression recordLine(QStringLiteral("^variable (\\d+)$"));
    QJsonArray fields;
    QJsonArray headings;
    // A default QJsonValue is null, so field lines that come before any "variable N" heading get a
    // null record.
    QJsonValue record;
    for (const QString &line : inspection.lines) {
        if (const QRegularExpressionMatch m = recordLine.match(line); m.hasMatch()) {
            record = m.captured(1).toInt();
            continue;
        }
        const QRegularExpressionMatch m = fieldLine.match(line);
        // Lines that are neither a record heading nor a field line are kept word for word, in
        // order, as headings.
        if (!m.hasMatch()) {
            headings.append(line);
            continue;
        }
        QJsonObject field{{QStringLiteral("offset"), m.captured(1).toInt()}, {QStringLiteral("name"), m.captured(3)},
            {QStringLiteral("value"), m.captured(4).trimmed()}};
        if (kind == BankKind::Variable)
            field.insert(QStringLiteral("variable"), record);
        fields.append(field);
    }
    // bank is 1 for a parameter bank and 2 otherwise. Unknown never arrives here, because
    // cmdInspect refuses that kind before calling.
    printJson(cli, {{QStringLiteral("file"), path}, {QStringLiteral("bank"), kind == BankKind::Parameter ? 1 : 2},
                       {QStringLiteral("size"), qint64(size)}, {QStringLiteral("ok"), inspection.ok()},
                       {QStringLiteral("headings"), headings}, {QStringLiteral("fields"), fields},
                       {QStringLiteral("failures"), QJsonArray::fromStringList(inspection.failures)}});
}

} // namespace

int cmdInspect(Cli &cli)
{
    const std::optional<QString> bank = cli.option(QStringLiteral("bank"));
    if (cli.positional().size() != 1)
        return cli.usage(QStringLiteral("inspect takes one bank file"));
    if (bank && *bank != QLatin1String("1") && *bank != QLatin1String("2"))
        return cli.usage(QStringLiteral("--bank is 1 (parameter bank) or 2 (variable bank)"));

    const QString path = Cli::absolutePath(cli.positional().first());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cli.fileError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray data = file.readAll();

    // An explicit --bank overrides the kind found in the data, so a file can be forced through
    // either inspector.
    BankKind kind = bankKindOf(data);
    if (bank)
        kind = *bank == QLatin1String("1") ? BankKind::Parameter : BankKind::Variable;
    if (kind == BankKind::Unknown)
        return cli.refuse(QStringLiteral("%1: neither a parameter bank (2048 bytes) nor a variable bank (0x80010 at "
                                         "offset 4); name the kind with --bank 1 or --bank 2")
                              .arg(QDir::toNativeSeparators(path)));

    const BankInspection inspection =
        kind == BankKind::Parameter ? inspectParameterBank(data) : inspectVariableBank(data);
    if (cli.json()) {
        printInspection(cli, QDir::toNativeSeparators(path), kind, data.size(), inspection);
        // In JSON mode the failures appear only in the JSON "failures" array, and the exit code
        // still shows them.
        return inspection.ok() ? ExitDone : ExitRefused;
    }
    for (const QString &l : inspection.lines)
        cli.out << l << '\n';
    for (const QString &f : inspection.failures)
        cli.err << QDir::toNativeSeparators(path) << ": " << f << '\n';
    return inspection.ok() ? ExitDone : ExitRefused;
}

/*
 * Implements the params and validate commands on top of the ParGen reader, rule checker and
 * writer. Both start with readParameters, which points the AppState at the configuration folder
 * and loads ParGen.xml into a Values. params then either prints every field or applies
 * ELEMENT=TEXT words one by one, runs Controllo_Dati and writes the document. validate runs the
 * same check and then hands OPC_UA_Server.xml to validateVariables. Each failure goes out through
 * a Cli helper that prints a message and yields the exit code.
 */
#include "cli/AppContext.h"
#include "cli/Cli.h"
#include "cli/CliJson.h"
#include "core/comm/ParGenFile.h"
#include "core/comm/ParGenRules.h"
#include "core/common/SafeFile.h"

#include <QFileInfo>

using namespace ParGen;

namespace {

// Opens the configuration folder and reads its parameter file as the editor does.
// Gives ExitDone with the values, or the exit code of the error it printed.
int readParameters(Cli &cli, AppState &state, const QString &configDir, Values *values)
{
    useConfiguration(state, configDir);
    if (!QFileInfo(state.Conf_Folder).isDir())
        return cli.fileError(QStringLiteral("%1: no such configuration folder").arg(state.Conf_Folder));
    const ReadResult read = ParGen::read(state.File_ParGen, state.Lang_Table);
    if (!read.ok)
        return cli.fileError(read.error);
    *values = read.values;
    return ExitDone;
}

// ELEMENT=TEXT as the user could type it into the editor.
int applyAssignment(Cli &cli, const QString &word, Values *values)
{
    const qsizetype equals = word.indexOf(u'=');
    // equals > 0 rejects both a word without '=' (index -1) and an empty name such as "=5" (index
    // 0); in either case FieldCount serves as the not-found marker.
    const Field field = equals > 0 ? fieldNamed(QStringView(word).left(equals)) : FieldCount;
    if (field == FieldCount)
        return cli.usage(QStringLiteral("not a communication parameter: %1").arg(word));
    const QString text = word.mid(equals + 1);
    if (field == PROFINET_ENABLE_DIAGNOSTIC || field == PROFINET_DIAGNOSTIC_ADDRESS)
        return cli.usage(QStringLiteral("%1 is kept from the file and cannot be set").arg(word.left(equals)));
    // Check boxes take exactly "1" or "0", so text such as "true" or " 1" is a usage error.
    if (fields()[field].flag) {
        if (text != QLatin1String("1") && text != QLatin1String("0"))
            return cli.usage(QStringLiteral("%1 takes 1 or 0").arg(word.left(equals)));
        if (field == Eth_Conn_DHCP_WiFi && text != QLatin1String("0"))
            return cli.usage(QStringLiteral("Eth_Conn_DHCP_WiFi is always 0 on this device"));
    }
    // The text is stored as typed. Range and consistency checks wait for Controllo_Dati after
    // every word is applied.
    values->setStored(field, text);
    return ExitDone;
}

} // namespace

int cmdParams(Cli &cli)
{
    AppState state = commandState(cli, false);
    const QStringList words = cli.positional();
    if (words.isEmpty())
        return cli.usage(QStringLiteral("params needs CONFIG_DIR [ELEMENT=TEXT ...]"));
    Values values;
    // This pattern needs ExitDone to be zero: any nonzero code means readParameters has already
    // printed the error.
    if (const int code = readParameters(cli, state, words.first(), &values))
        return code;
    if (words.size() == 1) {
        if (cli.json()) {
            QJsonObject parameters;
            // QJsonObject keeps its keys sorted, so the JSON form loses the file order that the
            // plain output below keeps.
            for (int f = 0; f < FieldCount; ++f)
                parameters.insert(fields()[f].element.toString(), values.stored(Field(f)));
            printJson(cli, {{QStringLiteral("file"), state.File_ParGen}, {QStringLiteral("parameters"), parameters}});
            return ExitDone;
        }
        for (int f = 0; f < FieldCount; ++f)
            cli.out << fields()[f].element.toString() << '=' << values.stored(Field(f)) << '\n';
        return ExitDone;
    }

    // Words are applied in order and the first bad one returns before anything is written, so the
    // file stays untouched.
    for (qsizetype i = 1; i < words.size(); ++i)
        if (const int code = applyAssignment(cli, words.at(i), &values))
            return code;
    // Zero means every rule passed; any other value is a language-table entry that ruleMessage
    // turns into the refusal text.
    if (const int entry = Controllo_Dati(values))
        return cli.refuse(ruleMessage(state.Lang_Table, entry));
    QString error;
    const QByteArray bytes = ParGen::document(values, &error);
    // An empty result stands for failure, with the reason left in error.
    if (bytes.isEmpty())
        return cli.refuse(error);
    if (!writeFileSafely(state.File_ParGen, bytes, &error))
        return cli.fileError(error);
    if (cli.json())
        printJson(cli, {{QStringLiteral("written"), state.File_ParGen}});
    else
        cli.out << state.File_ParGen << '\n';
    return ExitDone;
}

int cmdValidate(Cli &cli)
{
    AppState state = commandState(cli, false);
    if (cli.positional().size() != 1)
        return cli.usage(QStringLiteral("validate takes one configuration folder"));
    Values values;
    if (const int code = readParameters(cli, state, cli.positional().first(), &values))
        return code;
    // In JSON the failing file's path goes under "failed", with null when every check passed.
    const auto report = [&](const QString &failed, const QString &message) {
        if (cli.json()) {
            QJsonObject o{{QStringLiteral("ok"), failed.isEmpty()}, {QStringLiteral("message"), message}};
            o.insert(QStringLiteral("failed"), failed.isEmpty() ? QJsonValue() : QJsonValue(failed));
            printJson(cli, o);
        } else {
            cli.out << message << '\n';
        }
    };
    if (const int entry = Controllo_Dati(values)) {
        report(state.File_ParGen, ruleMessage(state.Lang_Table, entry));
        return ExitRefused;
    }
    QString failure;
    // The variables are checked only after the parameters passed, so at most one failure is
    // reported.
    const int code = validateVariables(cli, state, state.Conf_Folder, &failure);
    // Any other code, such as a file error, is returned without a report line.
    if (code == ExitDone)
        report(QString(), QStringLiteral("OK"));
    else if (code == ExitRefused)
        report(state.File_OPC_UA_Server, failure);
    return code;
}

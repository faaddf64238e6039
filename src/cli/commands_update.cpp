/*
 * Implements ping, updater-xml and update, which deal with a device by its address.
 * readUpdateOptions parses the options that the last two share into an UpdateRequest. updater-xml
 * only writes the updater's parameter file. update compiles and saves the bank images, then hands
 * the request to runDeviceUpdate, which checks the device through DeviceCheck and drives the
 * updater. ping and update both pass a failed device check through refuseCheck, which picks the
 * exit code.
 */
#include "cli/AppContext.h"
#include "cli/Cli.h"
#include "cli/CliJson.h"
#include "core/common/Ports.h"
#include "core/common/TextToInt.h"
#include "core/image/BankCompiler.h"
#include "core/update/DeviceAddress.h"
#include "core/update/DeviceCheck.h"
#include "core/update/DeviceUpdate.h"
#include "core/update/UpdaterFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A device check that failed: its message (and the client's own words when it
// could not use the address) on standard error.
int refuseCheck(Cli &cli, const AppState &state, const DeviceCheck &check)
{
    // The check's message is shown through the prompts port.
    checkFailure(state, check).show(cli.ports.prompts);
    if (check.result() == DeviceCheck::Result::UnusableAddress && !check.detail().isEmpty())
        cli.err << check.detail() << Qt::endl;
    // This computer, not the device, kept the check from being made.
    if (check.result() == DeviceCheck::Result::PingNotAllowed || check.result() == DeviceCheck::Result::PingFailed)
        return ExitFileError;
    // Every other failed check result gives ExitRefused.
    return ExitRefused;
}

// The options that updater-xml and update share.
struct UpdateOptions
{
    QString configDir;
    UpdateRequest request;
};

// Reads --config, --ip, --option and --no-read-back; on bad usage returns the exit
// code to give, else 0. --option takes firstOption up to 2.
int readUpdateOptions(Cli &cli, const QString &command, int firstOption, UpdateOptions *options)
{
    const std::optional<QString> config = cli.option(QStringLiteral("config"));
    const std::optional<QString> ip = cli.option(QStringLiteral("ip"));
    // --option defaults to 0 when it is not given.
    const QString option = cli.option(QStringLiteral("option")).value_or(QStringLiteral("0"));
    // Read-back is on unless --no-read-back is given.
    options->request.readBack = !cli.flag(QStringLiteral("no-read-back"));
    if (!cli.positional().isEmpty())
        return cli.usage(QStringLiteral("%1 takes no argument: %2").arg(command, cli.positional().first()));
    if (!config || !ip)
        return cli.usage(QStringLiteral("%1 needs --config CONFIG_DIR and --ip TEXT").arg(command));
    int index = 0;
    // The lower bound comes from the caller: update passes FirmwareAndConfiguration and
    // updater-xml passes NoOption. ConfigurationOnly is the upper bound for both.
    if (!tryTextToInt(option, &index) || index < firstOption || index > ConfigurationOnly)
        return cli.usage(
            QStringLiteral("--option must be %1 (firmware and configuration), 1 (firmware) or 2 "
                           "(configuration), not %2")
                .arg(firstOption == NoOption ? QStringLiteral("-1 (nothing), 0") : QStringLiteral("0"), option));
    // The folder is tested as given, relative to the working directory; only the message shows the
    // absolute path.
    if (!QFileInfo(*config).isDir())
        return cli.fileError(QStringLiteral("%1: no such configuration folder")
                                 .arg(QDir::toNativeSeparators(Cli::absolutePath(*config))));
    options->configDir = *config;
    options->request.IP_Address = *ip;
    options->request.optionIndex = index;
    // Callers treat any nonzero return as the exit code to give, so success has to be 0, as the
    // contract above states.
    return ExitDone;
}

} // namespace

int cmdPing(Cli &cli)
{
    const AppState state = commandState(cli, false);
    if (cli.positional().size() != 1)
        return cli.usage(QStringLiteral("ping takes one host: the device's address"));
    const QString host = cli.positional().first();
    DeviceCheck check(cli.ports.echo);
    const bool answered = check.Send_Ping(host);
    if (cli.json()) {
        // This array is indexed by the DeviceCheck::Result value, so its order has to follow that
        // enumeration.
        static const char *const results[] = {
            "answered", "silent", "unusable-address", "ping-not-allowed", "ping-failed", "stopped"};
        printJson(cli, {{QStringLiteral("host"), host}, {QStringLiteral("answered"), answered},
                           {QStringLiteral("result"), QLatin1String(results[int(check.result())])}});
    }
    // In JSON mode the object is printed before refuseCheck also reports the failure.
    if (!answered)
        return refuseCheck(cli, state, check);
    if (!cli.json())
        cli.out << host << " answered" << Qt::endl;
    return ExitDone;
}

int cmdUpdaterXml(Cli &cli)
{
    AppState state = commandState(cli, true);
    UpdateOptions options;
    if (const int code = readUpdateOptions(cli, QStringLiteral("updater-xml"), NoOption, &options))
        return code;
    // updater-xml checks the address form here: the text has to split into four fields joined by
    // dots.
    if (!addressFieldsOf(options.request.IP_Address))
        return cli.usage(QStringLiteral("--ip needs the four address fields joined by \".\", not \"%1\"")
                             .arg(options.request.IP_Address));
    // The configuration has to be active before the parameter file is compiled from the state.
    useConfiguration(state, options.configDir);
    QString error;
    if (!Compile_XML_Parameter_New_Boot(
            state, options.request.IP_Address, options.request.optionIndex, options.request.readBack, &error))
        return cli.fileError(error);
    cli.out << updaterParameterPath(state.Exe_Folder) << Qt::endl;
    return ExitDone;
}

int cmdUpdate(Cli &cli)
{
    AppState state = commandState(cli, true);
    UpdateOptions options;
    if (const int code = readUpdateOptions(cli, QStringLiteral("update"), FirmwareAndConfiguration, &options))
        return code;
    useConfiguration(state, options.configDir);

    BankImages images;
    QString error;
    CompileFailure failure = CompileFailure::None;
    // The same compile and save as the compile command, on the active configuration's folder,
    // happen before the device is contacted.
    if (!Compile_Bin_Banks(state.Conf_Folder, state.Lang_Table, &images, &error, &failure))
        return failure == CompileFailure::Refused ? cli.refuse(error) : cli.fileError(error);
    if (!Save_Bin_Banks(state.Conf_Folder, images, &error))
        return cli.fileError(error);

    DeviceCheck check(cli.ports.echo);
    const UpdateResult result = runDeviceUpdate(state, cli.ports, check, options.request);
    // A device that fails its check gets refuseCheck's exit code, and the result's own message is
    // not shown.
    if (result.step == UpdateResult::Step::DeviceNotChecked)
        return refuseCheck(cli, state, check);
    result.show(cli.ports.prompts);
    // Failures on this computer, writing the parameter file or starting the updater, give
    // ExitFileError. An updater that is still running after the wait still counts as done.
    switch (result.step) {
    case UpdateResult::Step::DeviceNotChecked:
        break;
    case UpdateResult::Step::ParameterFileNotWritten:
    case UpdateResult::Step::UpdaterNotStarted:
        return ExitFileError;
    case UpdateResult::Step::UpdaterEnded:
        cli.out << updaterParameterPath(state.Exe_Folder) << '\n' << "The updater has ended." << Qt::endl;
        return ExitDone;
    case UpdateResult::Step::UpdaterStillRunning:
        cli.out << updaterParameterPath(state.Exe_Folder) << '\n'
                << "The updater is still running after 150 s; it was left running." << Qt::endl;
        return ExitDone;
    }
    return ExitDone;
}

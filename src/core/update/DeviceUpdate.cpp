/*
 * Runs a device update from the dialog's request and turns every failure into a step with a
 * message box. runDeviceUpdate first has the device check ping the address, then stores the
 * request in the run-time state, writes the parameter file and starts the updater program.
 * checkFailure maps each check result to a box, and UpdateResult::show displays the box through
 * Prompts.
 */
#include "core/update/DeviceUpdate.h"

#include "core/common/Ports.h"
#include "core/common/ProgramLauncher.h"
#include "core/common/Prompts.h"
#include "core/lang/Texts.h"
#include "core/state/AppState.h"
#include "core/update/UpdaterFile.h"

#include <QCoreApplication>
#include <QFileInfo>

void UpdateResult::show(Prompts &prompts) const
{
    switch (box) {
    // None shows nothing; the step alone tells the caller what happened.
    case Box::None:
        break;
    case Box::Warning:
        prompts.warning(message);
        break;
    case Box::Error:
        prompts.error(message);
        break;
    case Box::GeneralError:
        prompts.generalError(message);
        break;
    }
}

UpdateResult checkFailure(const AppState &state, const DeviceCheck &check)
{
    using Box = UpdateResult::Box;
    const auto notChecked = UpdateResult::Step::DeviceNotChecked;
    switch (check.result()) {
    case DeviceCheck::Result::Silent:
        return {notChecked, Box::Warning, state.tr(Text::Update::DeviceNotFound)};
    case DeviceCheck::Result::PingNotAllowed:
        // The entry's two placeholders receive the program's name and its file path.
        return {notChecked, Box::Error,
            state.tr(Text::Update::PingNotAllowed)
                .arg(QCoreApplication::applicationName(), QCoreApplication::applicationFilePath())};
    case DeviceCheck::Result::PingFailed:
        return {notChecked, Box::Error, check.detail()};
    case DeviceCheck::Result::Stopped:
    // A stopped check shows no box, and neither does an answered one, which runDeviceUpdate never
    // passes here.
    case DeviceCheck::Result::Answered:
        return {notChecked, Box::None, QString()};
    case DeviceCheck::Result::UnusableAddress:
        break;
    }
    return {notChecked, Box::Error, state.tr(Text::Update::CheckAddress)};
}

UpdateResult runDeviceUpdate(AppState &state, Ports &ports, DeviceCheck &check, const UpdateRequest &request)
{
    using Step = UpdateResult::Step;
    using Box = UpdateResult::Box;
    if (!check.Send_Ping(request.IP_Address))
        return checkFailure(state, check);

    // The request is remembered only once the device has answered; the settings file itself is not
    // written here.
    state.settings.Last_IP_Address = request.IP_Address;
    state.Update_Option_Index = request.optionIndex;
    state.Update_Read_Back = request.readBack;

    QString error;
    // The parameter file is written before the updater starts, so a write failure stops the update
    // before the updater ever runs.
    if (!Compile_XML_Parameter_New_Boot(state, request.IP_Address, request.optionIndex, request.readBack, &error))
        return {Step::ParameterFileNotWritten, Box::GeneralError, error};

    const QString updater = updaterProgramPath(state.Exe_Folder);
    switch (ports.launcher.Start_Program(updater, QString(), false)) {
    case ProgramLauncher::Outcome::Ended:
        return {Step::UpdaterEnded, Box::None, QString()};
    case ProgramLauncher::Outcome::StillRunning:
        return {Step::UpdaterStillRunning, Box::None, QString()};
    case ProgramLauncher::Outcome::NotStarted:
        break;
    }
    // The path goes on a line of its own; a language entry holds a single line.
    const QString message =
        state.tr(QFileInfo::exists(updater) ? Text::Update::UpdaterNotStarted : Text::Update::UpdaterNotFound)
        + QLatin1Char('\n') + updater;
    return {Step::UpdaterNotStarted, Box::Error, message};
}

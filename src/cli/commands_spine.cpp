/*
 * Implements two commands. lang-template prints every text of the language table as a numbered
 * line. new creates a configuration in the projects folder and makes it the active one.
 */
#include "cli/AppContext.h"
#include "cli/Cli.h"
#include "core/state/Configurations.h"

#include <QDir>

int cmdLangTemplate(Cli &cli)
{
    AppState state = commandState(cli, false);
    if (!cli.positional().isEmpty())
        return cli.usage(QStringLiteral("lang-template takes no argument: %1").arg(cli.positional().first()));
    // Each text is wrapped in pilcrows (U+00B6). Example: text 0 prints as "STR0 = ¶...¶".
    const QChar pilcrow(0x00B6);
    for (int k = 0; k < state.Lang_Table.count(); ++k)
        cli.out << "STR" << k << " = " << pilcrow << state.Lang_Table.text(k) << pilcrow << '\n';
    return ExitDone;
}

int cmdNew(Cli &cli)
{
    AppState state = commandState(cli, true);
    if (cli.positional().size() != 1)
        return cli.usage(QStringLiteral("new takes one configuration name"));
    const QString name = cli.positional().first();
    // A PROJECTS folder that cannot be made or written is not the name's fault.
    if (const Result<void> ready = prepareProjectsFolder(state.Projects_Folder); !ready)
        return cli.fileError(ready.error());
    QString reason;
    // A nonzero result is a text number for the refusal. When reason is empty, the name was
    // refused; otherwise reason holds a file error.
    if (const int refusal = createConfiguration(state.Projects_Folder, name, &reason))
        return reason.isEmpty() ? cli.refuse(state.tr(refusal)) : cli.fileError(reason);
    state.activateConfiguration(name);
    // The printed folder is read from the state after the configuration has been activated.
    cli.out << state.Conf_Folder << '\n';
    return ExitDone;
}

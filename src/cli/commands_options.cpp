/*
 * Implements check-version. It asks a version-check address, either the product's own or one given
 * with --url, through the Cli's HTTP port, and reports whether a newer version is published. The
 * output is a translated message, or, with --json, an object that holds both versions, the address
 * and that message.
 */
#include "cli/AppContext.h"
#include "cli/Cli.h"
#include "cli/CliJson.h"
#include "core/common/Ports.h"
#include "core/common/Product.h"
#include "core/lang/Texts.h"
#include "core/options/VersionCheck.h"

int cmdCheckVersion(Cli &cli)
{
    const std::optional<QString> urlText = cli.option(QStringLiteral("url"));
    const AppState state = commandState(cli, false);
    if (!cli.positional().isEmpty())
        return cli.usage(QStringLiteral("check-version takes no argument: %1").arg(cli.positional().first()));
    QUrl url = Product::versionCheckUrl();
    if (urlText) {
        // StrictMode rejects malformed text. The address also has to be http or https and name a
        // host, or the command ends with a usage error.
        url = QUrl(*urlText, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            || url.host().isEmpty())
            return cli.usage(QStringLiteral("--url needs an http or https address: %1").arg(*urlText));
    }
    const VersionCheckResult result = checkVersion(cli.ports.http, url);
    if (result.outcome == VersionCheckResult::Failed)
        return cli.fileError(QStringLiteral("the version check could not be made: %1: %2")
                                 .arg(url.toString(QUrl::RemoveUserInfo), result.error));
    const bool newer = result.outcome == VersionCheckResult::Newer;
    if (cli.json()) {
        QJsonObject o;
        o.insert(QStringLiteral("newer"), newer);
        o.insert(QStringLiteral("published"), result.published);
        o.insert(QStringLiteral("current"), Product::SW_Version);
        o.insert(QStringLiteral("url"), url.toString(QUrl::RemoveUserInfo));
        o.insert(QStringLiteral("message"), state.tr(newer ? Text::Options::NewVersionLink : Text::Options::NoUpdate));
        printJson(cli, o);
    } else {
        cli.out << state.tr(newer ? Text::Options::NewVersionLink : Text::Options::NoUpdate) << '\n';
    }
    // Only a newer published version gives ExitDone. An up-to-date program gives ExitRefused.
    return newer ? ExitDone : ExitRefused;
}

/*
 * Looks for the network module in each folder in turn, requires it to export both entry points and
 * to report exactly this program's version, and keeps the first that passes. get loads it at the
 * first request, then forwards every request to the HttpGet the module makes. A failed load is
 * kept in m_loadFailure, so later requests fail at once with the same reason.
 */
#include "core/options/LazyHttpGet.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

using VersionFunction = const char *(*)();
using HttpGetFunction = HttpGet *(*)();

} // namespace

LazyHttpGet::LazyHttpGet(QStringList folders)
    : m_folders(std::move(folders))
{}

// Defined here, where QLibrary is complete, as unique_ptr must be able to destroy it; m_http is
// declared after m_library and so is destroyed first.
LazyHttpGet::~LazyHttpGet() = default;

QStringList LazyHttpGet::defaultFolders()
{
    const QDir programs(QCoreApplication::applicationDirPath());
    return {programs.path(), QDir::cleanPath(programs.filePath(QStringLiteral(TESSERA_MODULE_DIR_FROM_BIN)))};
}

bool LazyHttpGet::load(QString *error)
{
    QStringList reasons;
    for (const QString &folder : std::as_const(m_folders)) {
        auto library = std::make_unique<QLibrary>(QDir(folder).filePath(QStringLiteral(TESSERA_NETWORK_MODULE)));
        if (!library->load()) {
            reasons.append(library->errorString());
            continue;
        }
        const auto version = reinterpret_cast<VersionFunction>(library->resolve("tessera_network_version"));
        const auto make = reinterpret_cast<HttpGetFunction>(library->resolve("tessera_network_http_get"));
        if (!version || !make) {
            reasons.append(QStringLiteral("%1 is not Tessera's network module").arg(library->fileName()));
            library->unload();
            continue;
        }
        // The version texts must match exactly; on a mismatch the library is unloaded and the next
        // folder is tried.
        if (qstrcmp(version(), TESSERA_VERSION) != 0) {
            reasons.append(QStringLiteral("%1 is of version %2, not %3")
                               .arg(library->fileName(), QLatin1String(version()), QLatin1String(TESSERA_VERSION)));
            library->unload();
            continue;
        }
        m_http.reset(make());
        m_library = std::move(library);
        return true;
    }
    m_loadFailure = QStringLiteral("The network module cannot be loaded: %1").arg(reasons.join(QStringLiteral("; ")));
    *error = m_loadFailure;
    return false;
}

bool LazyHttpGet::get(const QUrl &url, int timeoutMs, QByteArray *body, QString *error)
{
    if (!m_http) {
        if (!m_loadFailure.isEmpty()) {
            *error = m_loadFailure;
            return false;
        }
        if (!load(error))
            return false;
    }
    return m_http->get(url, timeoutMs, body, error);
}

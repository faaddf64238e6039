#pragma once

#include "core/options/HttpGet.h"

#include <QStringList>

#include <memory>

class QLibrary;

// The programs' HttpGet. It loads the network module (tessera-network, the one part
// of Tessera built on Qt Network) at the first request and hands every request to
// it, so that only a program that makes a request loads Qt Network. A module that
// cannot be loaded fails each request with the reason; it is not tried again.
class LazyHttpGet : public HttpGet
{
public:
    // folders: where the module is looked for, in order.
    explicit LazyHttpGet(QStringList folders = defaultFolders());
    ~LazyHttpGet() override;

    bool get(const QUrl &url, int timeoutMs, QByteArray *body, QString *error) override;

    // The program's own folder (the build tree, a portable copy, Windows), then
    // the installed library folder beside the program's.
    static QStringList defaultFolders();

private:
    bool load(QString *error);

    QStringList m_folders;
    std::unique_ptr<QLibrary> m_library; // never unloaded: m_http's code lives there
    std::unique_ptr<HttpGet> m_http;
    QString m_loadFailure;
};

#pragma once

#include "core/options/HttpGet.h"

// One GET through QNetworkAccessManager: http and https, redirects followed (at
// most Max_Redirects, never from https down to http), chunked and compressed
// answers, the system's proxy settings (loopback addresses go direct). The
// caller's thread waits in a local event loop that leaves user input alone, so
// windows repaint but cannot be clicked meanwhile. timeoutMs bounds the whole
// request, redirects included.
class NetworkHttpGet : public HttpGet
{
public:
    bool get(const QUrl &url, int timeoutMs, QByteArray *body, QString *error) override;

    // The longest answer accepted; the version answer is a few bytes.
    static constexpr qsizetype Max_Answer_Size = 64 * 1024;
    static constexpr int Max_Redirects = 5;

    // Whether a redirect from one address to the next is followed: only to http or
    // https, and never from https down to http (the answer could then be forged).
    static bool redirectAllowed(const QUrl &from, const QUrl &to);
};

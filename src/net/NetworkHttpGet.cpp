/*
 * Performs one bounded HTTP or HTTPS GET and hands back either the body or a one-line reason for
 * the failure. get checks the address, chooses the proxy route and builds a request that always
 * goes to the network. It then waits in a local event loop while three handlers watch redirects,
 * the download size and a deadline, and each handler records in a local flag why it aborted. Once
 * the loop ends, the reply's outcome is read a single time and the flags are tested in a fixed
 * order, so the first cause that matches gives the error text. redirectAllowed is the rule the
 * redirect handler applies to every hop.
 */
#include "net/NetworkHttpGet.h"

#include "core/common/Product.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

bool isLoopback(const QUrl &url)
{
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(url.host());
    // isNull is false only when the host parsed as an address; for a host name the whole test is
    // false and the request goes through the system proxy.
    return !address.isNull() && address.isLoopback();
}

} // namespace

bool NetworkHttpGet::redirectAllowed(const QUrl &from, const QUrl &to)
{
    // Any https target is accepted whatever the source, so http to https is followed; a scheme
    // such as ftp is refused.
    const QString scheme = to.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    // An http target is allowed only when the current address is not https: http to http is true,
    // https to http is false.
    return scheme == QLatin1String("http") && from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
}

bool NetworkHttpGet::get(const QUrl &url, int timeoutMs, QByteArray *body, QString *error)
{
    // The body is emptied first, so every false return leaves it empty and only the final success
    // fills it.
    body->clear();
    const QString scheme = url.scheme().toLower();
    // A relative address such as "/version" has no scheme, and an address with an empty host fails
    // here too; neither reaches the network.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty()) {
        *error = QStringLiteral("not an http or https address: %1").arg(url.toString());
        return false;
    }

    // The manager lives on the stack and is the parent of the reply, so the reply goes with it
    // when get returns.
    QNetworkAccessManager manager;
    // Loopback targets skip any proxy; every other target turns on the system proxy configuration,
    // which is a process-wide Qt setting.
    if (isLoopback(url))
        manager.setProxy(QNetworkProxy::NoProxy);
    else
        QNetworkProxyFactory::setUseSystemConfiguration(true);
    // No cookie is kept between checks: each manager starts with an empty jar.
    QNetworkRequest request(url);
    // With this policy Qt follows redirects itself but refuses a move from https to http,
    // reporting InsecureRedirectError.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(Max_Redirects);
    // AlwaysNetwork bypasses any cache, so each call sees the server's current answer.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tessera/") + Product::SW_Version);
    request.setRawHeader("Accept", "text/html, */*");

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    bool tooLong = false;
    QUrl refusedTarget;
    int redirects = 0;
    QUrl current = url;
    // The lambdas below capture these locals by reference; they stay valid because the loop and
    // all its handlers finish before get returns.
    QNetworkReply *reply = manager.get(request);
    // Qt follows the redirects (never to a less safe scheme, at most Max_Redirects);
    // each one is checked here as well, so a move to another scheme stops the request.
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl &next) {
        const QUrl target = current.resolved(next);
        if (!redirectAllowed(current, target)) {
            refusedTarget = target;
            // The abort finishes the reply, which quits the loop; refusedTarget is what later
            // tells this case apart from other cancellations.
            reply->abort();
            return;
        }
        // current moves to each accepted hop, so the next relative redirect resolves against it.
        ++redirects;
        current = target;
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        // downloadProgress reports a running byte count; past 65536 bytes the reply is aborted
        // once, and tooLong keeps later progress signals from aborting again.
        if (received > Max_Answer_Size && !tooLong) {
            tooLong = true;
            reply->abort();
        }
    });
    // The timer is started once and never restarted, so the deadline covers every hop together.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    const QNetworkReply::NetworkError failure = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // readAll runs only on an open reply, so an aborted, closed reply gives an empty body.
    const QByteArray data = reply->isOpen() ? reply->readAll() : QByteArray();
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QString words = reply->errorString();

    // Timer, size and redirect aborts all leave the reply with a cancellation error, so these
    // flags must be tested before the generic failure at the end to report the real cause.
    if (timedOut) {
        *error = QStringLiteral("no answer within %1 ms").arg(timeoutMs);
        return false;
    }
    // The size is checked again on the bytes actually read, in case no progress signal crossed the
    // limit.
    if (tooLong || data.size() > Max_Answer_Size) {
        *error = QStringLiteral("the answer is longer than %1 bytes").arg(Max_Answer_Size);
        return false;
    }
    // refusedTarget is empty when Qt itself refused an https-to-http hop, and the message then
    // names no address; RemoveUserInfo keeps any user name and password out of the text.
    if (!refusedTarget.isEmpty() || failure == QNetworkReply::InsecureRedirectError) {
        *error = QStringLiteral("the server redirected to %1, which is refused: only http or https, never from "
                                "https to http")
                     .arg(refusedTarget.toString(QUrl::RemoveUserInfo));
        return false;
    }
    // A 3xx status after Max_Redirects accepted hops is treated like Qt's own redirect limit.
    if (failure == QNetworkReply::TooManyRedirectsError
        || (redirects >= Max_Redirects && status >= 300 && status <= 399)) {
        *error = QStringLiteral("more than %1 redirects").arg(Max_Redirects);
        return false;
    }
    // Status 0 means no HTTP answer arrived and falls through to the network error. For example,
    // 404 with reason "Not Found" gives "the server answered with status 404 (Not Found)".
    if (status != 0 && (status < 200 || status > 299)) {
        *error = QStringLiteral("the server answered with status %1%2")
                     .arg(status)
                     .arg(reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason));
        return false;
    }
    if (failure != QNetworkReply::NoError) {
        *error = words;
        return false;
    }
    *body = data;
    return true;
}

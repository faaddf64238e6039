/*
 * Asks a web server which version the maker publishes and compares it with this program's own
 * version. Check_Version gives only a yes or no and turns every failure into false, while
 * checkVersion keeps the reason and the published text. Both read the answer as UTF-8, trim it,
 * treat "VER. 0.000" as nothing published and rely on Conv_Version to turn both version texts into
 * comparable numbers.
 */
#include "core/options/VersionCheck.h"

#include "core/common/Product.h"
#include "core/options/HttpGet.h"

bool Check_Version(HttpGet &http, const QUrl &url, int timeoutMs)
{
    QByteArray body;
    QString error;
    // A failed request leaves an empty body, so it ends in the same false as an empty answer.
    if (!http.get(url, timeoutMs, &body, &error))
        body.clear();

    const QString answer = QString::fromUtf8(body).trimmed();
    const QString upper = answer.toUpper();
    // The marker is compared upper-cased, so "ver. 0.000" also counts as nothing published.
    if (upper.isEmpty() || upper == QLatin1String("VER. 0.000"))
        return false;

    const int local = Conv_Version(Product::SW_Version);
    const int remote = Conv_Version(answer);
    return local != -1 && remote != -1 && remote > local;
}

VersionCheckResult checkVersion(HttpGet &http, const QUrl &url, int timeoutMs)
{
    VersionCheckResult result;
    QByteArray body;
    // The outcome stays Failed, and error holds whatever the request left in it.
    if (!http.get(url, timeoutMs, &body, &result.error))
        return result;
    const QString answer = QString::fromUtf8(body).trimmed();
    if (answer.isEmpty()) {
        result.error = QStringLiteral("the server's answer is empty");
        return result;
    }
    result.published = answer;
    if (answer.toUpper() == QLatin1String("VER. 0.000")) {
        result.outcome = VersionCheckResult::NotNewer;
        return result;
    }
    const int remote = Conv_Version(answer);
    if (remote == -1) {
        result.error = QStringLiteral("the server's answer is no version: %1").arg(answer.left(40));
        // Cleared so that a Failed result never carries a published text.
        result.published.clear();
        return result;
    }
    result.outcome =
        remote > Conv_Version(Product::SW_Version) ? VersionCheckResult::Newer : VersionCheckResult::NotNewer;
    return result;
}

int Conv_Version(const QString &Ver_str)
{
    const qsizetype blank = Ver_str.indexOf(u' ');
    // For "VER. 1.004" the blank is at index 3, so "1.004" is read; "2.000" has no blank and is
    // read whole.
    const QString version = (blank < 0 ? Ver_str : Ver_str.mid(blank + 1)).trimmed();
    if (version.size() < 5)
        return -1;
    // The second character, normally the point, is skipped.
    const QChar digits[4] = {version.at(0), version.at(2), version.at(3), version.at(4)};
    int number = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
        // For "1.004" the digits 1, 0, 0, 4 build 1, 10, 100, 1004.
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

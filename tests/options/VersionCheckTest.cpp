#include "LoopbackHttpServer.h"

#include "core/common/Product.h"
#include "core/options/LazyHttpGet.h"
#include "core/options/VersionCheck.h"
#include "net/NetworkHttpGet.h"
#include "support/CliRun.h"
#include "support/TestFolders.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// data as a server sends it with "Content-Encoding: deflate": a zlib stream
// (qCompress puts the length in front of one).
QByteArray deflated(const QByteArray &data)
{
    return qCompress(data).mid(4);
}

} // namespace

TEST(VersionCheck, ConvVersionReadsTheDigitsAfterTheFirstBlank)
{
    // The number is the digit before the point times 1000 plus the three digits after it, taken
    // after the first blank, or from the start when there is none. So "VER. 1.004" gives 1004. A
    // comma also works as the point and a fourth decimal is ignored. Fewer than three decimals, a
    // non-digit, or an empty text give -1.
    const struct
    {
        const char *text;
        int expected;
    } cases[] = {
        {"VER. 1.004", 1004},
        {"2.000", 2000},
        {"VER.  0.999 ", 999},
        {"VER. 1,004", 1004},
        {"VER. 1.0045", 1004},
        {"VER. 1.1", -1},
        {"1.1", -1},
        {"", -1},
        {"VER. x.abc", -1},
        {"VER. $.FFF", -1},
        {"VER. -.123", -1},
        {"VER.1.004", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Conv_Version(QString::fromLatin1(c.text)), c.expected) << c.text;
}

// The whole path: the real client against a server on loopback.
TEST(VersionCheck, AnswersOfTheServer)
{
    const struct
    {
        const char *name;
        QByteArray answer;
        bool newer;
    } cases[] = {
        {"newer", LoopbackHttpServer::reply(200, "VER. 1.004"), true},
        {"newer, with a line end", LoopbackHttpServer::reply(200, "  VER. 2.000\r\n"), true},
        {"newer, sized", LoopbackHttpServer::reply(200, "VER. 1.004", "Content-Length: 10\r\n"), true},
        {"this version", LoopbackHttpServer::reply(200, "VER. 1.003"), false},
        {"nothing published", LoopbackHttpServer::reply(200, "VER. 0.000"), false},
        {"nothing published, lower case", LoopbackHttpServer::reply(200, "ver. 0.000"), false},
        {"empty", LoopbackHttpServer::reply(200, ""), false},
        {"short version", LoopbackHttpServer::reply(200, "1.1"), false},
        {"not found", LoopbackHttpServer::reply(404, "VER. 1.004"), false},
        {"moved, to nowhere", LoopbackHttpServer::reply(302, "VER. 1.004", "Location: http://127.0.0.1:1/\r\n"), false},
        {"cut short", LoopbackHttpServer::reply(200, "VER. 1.004", "Content-Length: 40\r\n"), false},
        {"chunked", LoopbackHttpServer::reply(200, "a\r\nVER. 1.004\r\n0\r\n\r\n", "Transfer-Encoding: chunked\r\n"),
            true},
        {"compressed", LoopbackHttpServer::reply(200, deflated("VER. 1.004"), "Content-Encoding: deflate\r\n"), true},
        {"not HTTP", QByteArray("VER. 1.004"), false},
        {"too long", LoopbackHttpServer::reply(200, "VER. 1.004" + QByteArray(NetworkHttpGet::Max_Answer_Size, ' ')),
            false},
    };
    // One client serves every case, and each case gets a fresh server on its own port.
    NetworkHttpGet http;
    for (const auto &c : cases) {
        LoopbackHttpServer server(c.answer);
        // newer holds only for a complete 200 answer whose version is above 1.003. A wrong status,
        // a body short of its Content-Length, a raw answer with no status line, or a body over
        // Max_Answer_Size all count as not newer. Chunked and deflated bodies are decoded first.
        EXPECT_EQ(Check_Version(http, server.versionUrl(), 5000), c.newer) << c.name;
        // The client may send a GET again when the server closes the connection.
        EXPECT_GE(server.requests.size(), 1) << c.name;
    }
}

TEST(VersionCheck, NoAnswerWithinTheTimeOutOrNoServer)
{
    NetworkHttpGet http;
    // The silent server reads the request but never answers, so only the 300 ms time-out ends the
    // wait. The bounds allow for scheduling slack.
    LoopbackHttpServer silent(QByteArray(), true);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(Check_Version(http, silent.versionUrl(), 300));
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 3000);
    // Exactly one request is sent, so the time-out is not retried.
    EXPECT_EQ(silent.requests.size(), 1);

    QUrl nobody = silent.versionUrl();
    // A refused connection, and an https address on loopback, both fail and fill in error.
    nobody.setPort(closedLoopbackPort());
    QByteArray body;
    QString error;
    EXPECT_FALSE(http.get(nobody, 2000, &body, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(http.get(QUrl(QStringLiteral("https://127.0.0.1/")), 2000, &body, &error));
}

// A GET to the product's path, and a cookie the server sets is never sent back.
TEST(VersionCheck, RequestIsAPlainGetWithoutCookies)
{
    // The server sets a cookie on every answer. Two requests in a row show that it is never sent
    // back.
    LoopbackHttpServer server(LoopbackHttpServer::reply(200, "VER. 1.004", "Set-Cookie: session=42; path=/\r\n"));
    NetworkHttpGet http;
    QByteArray body;
    QString error;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(http.get(server.versionUrl(), 5000, &body, &error)) << error.toStdString();
        EXPECT_EQ(body, "VER. 1.004");
    }
    ASSERT_GE(server.requests.size(), 2);
    for (const QByteArray &request : server.requests) {
        // The request line carries the version URL's path and query, and Host names the loopback
        // port the URL was moved to.
        EXPECT_TRUE(request.startsWith("GET /home/download/GetversionSW.asp?nomesw=CFX4410 HTTP/1.")) << request.data();
        EXPECT_TRUE(request.contains("\r\nHost: 127.0.0.1:" + QByteArray::number(server.port()) + "\r\n"));
        EXPECT_FALSE(request.toLower().contains("cookie"));
    }
    // versionUrl changes only the host and port, so the real URL still points at Maker_Host.
    EXPECT_EQ(Product::versionCheckUrl().host(), Product::Maker_Host);
}

// Redirects are followed, a few at most, and never from https down to http.
TEST(VersionCheck, RedirectsAreFollowedAFewAtMost)
{
    NetworkHttpGet http;
    LoopbackHttpServer target(LoopbackHttpServer::reply(200, "VER. 1.004"));
    // A 301 to another loopback server is followed, and that server's body is returned.
    const QByteArray toTarget = "Location: " + target.versionUrl().toEncoded() + "\r\n";
    LoopbackHttpServer moved(LoopbackHttpServer::reply(301, "", toTarget));
    QByteArray body;
    QString error;
    ASSERT_TRUE(http.get(moved.versionUrl(), 5000, &body, &error)) << error.toStdString();
    EXPECT_EQ(body, "VER. 1.004");

    // A server that sends every request back to itself.
    LoopbackHttpServer loop(QByteArray(), false);
    // The answer has to contain the server's own port, so it is set after construction.
    loop.setAnswer(LoopbackHttpServer::reply(302, "", "Location: " + loop.versionUrl().toEncoded() + "\r\n"));
    EXPECT_FALSE(http.get(loop.versionUrl(), 5000, &body, &error));
    // The client gives up with an error that mentions redirects.
    EXPECT_TRUE(error.contains(QStringLiteral("redirects"))) << error.toStdString();
    EXPECT_LE(loop.requests.size(), 2 * (NetworkHttpGet::Max_Redirects + 1)); // each may be sent twice

    // Never from https down to http, nor to another scheme.
    const struct
    {
        const char *from, *to;
        bool allowed;
    } redirects[] = {
        {"http://a/x", "http://b/y", true},
        {"http://a/x", "https://a/x", true},
        {"https://a/x", "https://b/y", true},
        {"https://a/x", "http://a/x", false},
        {"HTTPS://a/x", "http://a/x", false},
        {"http://a/x", "ftp://a/x", false},
        {"http://a/x", "file:///etc/passwd", false},
    };
    // redirectAllowed reads the scheme case-insensitively. Only http and https targets pass, and
    // https never goes down to http.
    for (const auto &r : redirects)
        EXPECT_EQ(NetworkHttpGet::redirectAllowed(QUrl(QLatin1String(r.from)), QUrl(QLatin1String(r.to))), r.allowed)
            << r.from << " -> " << r.to;

    // A Location with a file scheme ends the request with an error and an empty body.
    LoopbackHttpServer elsewhere(LoopbackHttpServer::reply(301, "", "Location: file:///etc/hostname\r\n"));
    EXPECT_FALSE(http.get(elsewhere.versionUrl(), 5000, &body, &error));
    EXPECT_TRUE(body.isEmpty());
    EXPECT_FALSE(error.isEmpty());

    // https is spoken: a plain server does not answer the TLS handshake.
    EXPECT_FALSE(http.get(QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(target.port())), 500, &body, &error));
    EXPECT_FALSE(error.isEmpty());
}

// The programs' HttpGet loads the network module at the first request; without
// the module each request fails, naming where it was looked for.
TEST(VersionCheck, NetworkModuleLoadedAtTheFirstRequest)
{
    LoopbackHttpServer server(LoopbackHttpServer::reply(200, "VER. 1.004"));
    QByteArray body;
    QString error;

    TestFolders folders;
    // LazyHttpGet looks for the module only in the folders it is given. With just the empty exe
    // folder, both attempts fail, each naming that folder, and no request reaches the server.
    LazyHttpGet missing({folders.exeFolder()});
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(missing.get(server.versionUrl(), 5000, &body, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("The network module cannot be loaded: "))) << error.toStdString();
        EXPECT_TRUE(error.contains(folders.exeFolder())) << error.toStdString();
    }
    EXPECT_TRUE(server.requests.isEmpty());

    // Adding the build's module folder lets the same request succeed.
    LazyHttpGet found({folders.exeFolder(), QStringLiteral(TESSERA_MODULE_FOLDER)});
    ASSERT_TRUE(found.get(server.versionUrl(), 5000, &body, &error)) << error.toStdString();
    EXPECT_EQ(body, "VER. 1.004");
}

// check-version: 0 newer, 1 none, 3 when no check could be made (reason on stderr).
TEST(VersionCheck, CommandLine)
{
    TestFolders folders;
    LoopbackHttpServer newer(LoopbackHttpServer::reply(200, "VER. 1.004"));
    const QByteArray toNewer = "Location: " + newer.versionUrl().toEncoded() + "\r\n";
    QUrl refused = newer.versionUrl();
    refused.setPort(closedLoopbackPort());
    // Exit 0 prints entry 314 and exit 1 prints entry 315. Exit 3 prints nothing on stdout and
    // gives the reason on stderr.
    const struct
    {
        const char *name;
        QByteArray answer; // empty: the address named by url
        QUrl url;
        int exitCode;
        int entry; // the line on standard output; 0: none
        const char *reason;
    } cases[] = {
        {"newer", LoopbackHttpServer::reply(200, "VER. 1.004"), {}, 0, 314, ""},
        {"same", LoopbackHttpServer::reply(200, "VER. 1.003"), {}, 1, 315, ""},
        {"nothing published", LoopbackHttpServer::reply(200, "VER. 0.000"), {}, 1, 315, ""},
        {"redirect to a newer version", LoopbackHttpServer::reply(301, "moved", toNewer), {}, 0, 314, ""},
        {"chunked", LoopbackHttpServer::reply(200, "a\r\nVER. 1.004\r\n0\r\n\r\n", "Transfer-Encoding: chunked\r\n"),
            {}, 0, 314, ""},
        {"not found", LoopbackHttpServer::reply(404, "VER. 1.004"), {}, 3, 0, "status 404"},
        {"no version", LoopbackHttpServer::reply(200, "<html>maintenance</html>"), {}, 3, 0, "no version"},
        {"refused", {}, refused, 3, 0, "refused"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server(c.answer);
        // The refused case has no answer, so it uses the closed port instead of its own server.
        const QUrl url = c.answer.isEmpty() ? c.url : server.versionUrl();
        const CliRun run = runCli({QStringLiteral("check-version"), QStringLiteral("--url"), url.toString(),
            QStringLiteral("--exe-folder"), folders.exeFolder()});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_EQ(run.out, c.entry ? folders.state.tr(c.entry) + u'\n' : QString());
        if (c.exitCode == 3) {
            EXPECT_TRUE(run.err.startsWith(QStringLiteral("tessera-cli: the version check could not be made: ")))
                << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QLatin1String(c.reason), Qt::CaseInsensitive)) << run.err.toStdString();
        } else {
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        }
    }

    // --json: one document a parser reads.
    const CliRun json = runCli({QStringLiteral("check-version"), QStringLiteral("--json"), QStringLiteral("--url"),
        newer.versionUrl().toString()});
    // --json prints whether a newer version exists, the published text and the program's own
    // version.
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    QJsonParseError parsed;
    const QJsonObject o = QJsonDocument::fromJson(json.stdOut, &parsed).object();
    ASSERT_EQ(parsed.error, QJsonParseError::NoError) << json.out.toStdString();
    EXPECT_EQ(o.value(QStringLiteral("newer")), QJsonValue(true));
    EXPECT_EQ(o.value(QStringLiteral("published")), QJsonValue(QStringLiteral("VER. 1.004")));
    EXPECT_EQ(o.value(QStringLiteral("current")), QJsonValue(Product::SW_Version));

    // An address without a scheme, or with ftp, is a usage error (2) and writes nothing to stdout.
    for (const char *bad : {"no address", "ftp://127.0.0.1/x"}) {
        const CliRun badUrl = runCli({QStringLiteral("check-version"), QStringLiteral("--url"), QLatin1String(bad)});
        EXPECT_EQ(badUrl.exitCode, 2) << bad;
        EXPECT_TRUE(badUrl.out.isEmpty());
    }
    // An extra argument is also a usage error.
    const CliRun extra = runCli({QStringLiteral("check-version"), QStringLiteral("now")});
    EXPECT_EQ(extra.exitCode, 2);
}

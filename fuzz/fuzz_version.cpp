// The version server's answer.
#include "FuzzSupport.h"
#include "core/options/HttpGet.h"
#include "core/options/VersionCheck.h"

#include <QUrl>

namespace {

// Every request succeeds and returns body unchanged, ignoring the URL and timeout, so
// Check_Version receives the fuzz input as the server's answer.
class Answer : public HttpGet
{
public:
    QByteArray body;
    bool get(const QUrl &, int, QByteArray *out, QString *) override
    {
        *out = body;
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Answer http;
    http.body = Fuzz::bytes(data, size);
    (void)Check_Version(http, QUrl(QStringLiteral("http://127.0.0.1/version.txt")), 1000);
    (void)Conv_Version(QString::fromUtf8(http.body));
    return 0;
}

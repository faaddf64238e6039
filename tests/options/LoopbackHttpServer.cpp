/*
 * Implements the loopback server. Each accepted socket gathers its bytes in m_received until the
 * blank line that ends the header arrives. That header is then appended to requests and, unless
 * the server is silent, the fixed answer is written and the connection closed.
 */
#include "LoopbackHttpServer.h"

#include "core/common/Product.h"

#include <QTcpSocket>

LoopbackHttpServer::LoopbackHttpServer(QByteArray answer, bool silent)
    : m_answer(std::move(answer))
    , m_silent(silent)
{
    // Uses the default port 0, so the system picks a free port, which port() then reports.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                QByteArray &received = m_received[socket];
                // Checked before appending, so only the chunk that first completes the header
                // triggers an answer. Bytes arriving later on the same socket change nothing.
                const bool headerBefore = received.contains("\r\n\r\n");
                received += socket->readAll();
                const qsizetype end = received.indexOf("\r\n\r\n");
                if (headerBefore || end < 0)
                    return;
                // end + 4 keeps the blank line, so every recorded request ends with it.
                requests.append(received.left(end + 4));
                if (m_silent)
                    return;
                socket->write(m_answer);
                socket->disconnectFromHost();
            });
        }
    });
}

QUrl LoopbackHttpServer::versionUrl() const
{
    QUrl url = Product::versionCheckUrl();
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port());
    return url;
}

QByteArray LoopbackHttpServer::reply(int status, const QByteArray &body, const QByteArray &extraHeaders)
{
    return "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error")
           + "\r\n"
             "Content-Type: text/html\r\n"
           + extraHeaders + "\r\n" + body;
}

// Binds a free loopback port and releases it at once, leaving nothing listening there.
quint16 closedLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

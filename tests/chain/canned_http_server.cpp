/*
 * Serves one fixed raw reply on a loopback port. Each accepted socket waits until the request
 * headers end in a blank line, then gets the reply and is closed.
 */
#include "canned_http_server.h"

#include <QTcpSocket>

namespace tesku::test {

CannedHttpServer::CannedHttpServer(QByteArray rawReply)
    : m_rawReply(std::move(rawReply))
{
    // No port is given, so the system picks a free one, which port() and url() then report.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                if (socket->readAll().contains("\r\n\r\n")) {
                    socket->write(m_rawReply);
                    socket->disconnectFromHost();
                }
            });
        }
    });
}

QString CannedHttpServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

} // namespace tesku::test

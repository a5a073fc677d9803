/*
 * Binds one loopback address to a QTcpServer, creates a connection object for each accepted socket
 * and routes each request to the admin or the chain handler.
 */
#include "http/http_listener.h"

#include "http/http_connection.h"

#include <stdexcept>

namespace tesku::devnode {

namespace {

bool isIpv4Loopback(const QHostAddress& address)
{
    bool ok = false;
    const quint32 value = address.toIPv4Address(&ok);
    return ok && address.protocol() == QAbstractSocket::IPv4Protocol && (value >> 24) == 127;
}

} // namespace

HttpListener::HttpListener(
    const QHostAddress& address, quint16 port, RequestHandler chainHandler, RequestHandler adminHandler)
    : m_address(address)
    , m_requestedPort(port)
    , m_chainHandler(std::move(chainHandler))
    , m_adminHandler(std::move(adminHandler))
{
    if (!isIpv4Loopback(address)) {
        throw std::invalid_argument("refusing to listen on " + address.toString().toStdString()
            + ": only loopback addresses (127.0.0.0/8) are served");
    }
    // Connections are children of the server, so they are deleted with the listener. The loop
    // drains every pending socket, because one signal can stand for several.
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            new HttpConnection(socket, *this, &m_server);
        }
    });
}

void HttpListener::listen()
{
    if (!m_server.listen(m_address, m_requestedPort)) {
        throw std::runtime_error("cannot listen on " + m_address.toString().toStdString() + ":"
            + std::to_string(m_requestedPort) + ": " + m_server.errorString().toStdString());
    }
}

QString HttpListener::name() const
{
    return m_address.toString() + ':' + QString::number(port());
}

HttpResponse HttpListener::answer(const HttpRequest& request)
{
    return isAdmin(request) ? m_adminHandler(request, *this) : m_chainHandler(request, *this);
}

} // namespace tesku::devnode

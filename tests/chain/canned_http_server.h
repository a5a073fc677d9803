#pragma once

#include <QByteArray>
#include <QTcpServer>

namespace tesku::test {

/// A loopback server that answers every request with one fixed raw HTTP reply and then
/// closes the connection: for replies no real node sends on purpose (HTML, a body cut off
/// mid-way, a huge body).
class CannedHttpServer : public QObject {
public:
    explicit CannedHttpServer(QByteArray rawReply);

    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    [[nodiscard]] QString url() const;

private:
    QTcpServer m_server;
    QByteArray m_rawReply;
};

} // namespace tesku::test

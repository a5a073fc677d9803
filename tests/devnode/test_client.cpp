/*
 * Implements the blocking HTTP client that tests use against a node, built on QTcpSocket. Each
 * request opens its own connection, writes a hand-built HTTP/1.1 request with Connection: close,
 * and reads until the server closes. send is the common path that get, broadcast and commitBlock
 * build on. readReply is shared with startGet, so a test can send a request now and read its reply
 * later. Problems are recorded as gtest expectation failures rather than thrown, so a test keeps
 * running and sees status 0 or an empty body.
 */
#include "test_client.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace tesku::devnode::test {

namespace {

// Upper bound in milliseconds for connecting, for writing and for each wait for more reply bytes.
constexpr int generousWaitMs = 10'000;

} // namespace

nlohmann::json Reply::json() const
{
    // With no callback and exceptions turned off, parse returns a discarded value instead of
    // throwing. Bad JSON then becomes a test failure with the body printed, and the discarded
    // value is still returned.
    auto parsed = nlohmann::json::parse(body, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << "not JSON: " << body;
    return parsed;
}

TestClient::TestClient(std::string host, quint16 port)
    : m_host(std::move(host))
    , m_port(port)
{
}

std::unique_ptr<QTcpSocket> TestClient::startGet(const std::string& path) const
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QString::fromStdString(m_host), m_port);
    // A failed connect is only recorded. The write then goes nowhere, and the later readReply
    // finds no header and gives status 0.
    EXPECT_TRUE(socket->waitForConnected(generousWaitMs));
    // A bare GET with no body and no Content-Length. Connection: close makes the server end the
    // connection after replying, which is how readReply knows the reply is whole.
    socket->write(
        QByteArray::fromStdString("GET " + path + " HTTP/1.1\r\nHost: " + m_host + "\r\nConnection: close\r\n\r\n"));
    socket->waitForBytesWritten(generousWaitMs);
    return socket;
}

Reply TestClient::readReply(QTcpSocket& socket, int waitMs)
{
    QByteArray data;
    // Reads until the server closes or waitMs passes with no new bytes. The limit applies to each
    // wait, so a reply that trickles in can take longer than waitMs in total.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(waitMs)) {
        data += socket.readAll();
    }
    // Bytes that arrived together with the close are still buffered after the loop ends.
    data += socket.readAll();
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return {};
    }
    // The status is the three characters after the 9 of "HTTP/1.1 ", so "HTTP/1.1 200 OK" gives
    // 200. The body is everything after the blank line, taken as it is.
    return { data.mid(9, 3).toInt(), data.mid(headEnd + 4).toStdString() };
}

Reply TestClient::send(const std::string& method, const std::string& path, const std::string& body) const
{
    QTcpSocket socket;
    socket.connectToHost(QString::fromStdString(m_host), m_port);
    EXPECT_TRUE(socket.waitForConnected(generousWaitMs));
    // Content-Type is always JSON. Content-Length is the body size, which is 0 for the empty
    // bodies that get and commitBlock send.
    socket.write(QByteArray::fromStdString(method + " " + path + " HTTP/1.1\r\nHost: " + m_host
        + "\r\nConnection: close\r\nContent-Type: application/json\r\n"
        + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body));
    return readReply(socket, generousWaitMs);
}

Reply TestClient::get(const std::string& path) const
{
    return send("GET", path, {});
}

nlohmann::json TestClient::broadcast(const std::string& txBytes) const
{
    // The endpoint takes the TxRaw bytes as Base64 text inside the JSON body.
    const std::string base64 = QByteArray::fromStdString(txBytes).toBase64().toStdString();
    const nlohmann::json body { { "tx_bytes", base64 }, { "mode", "BROADCAST_MODE_SYNC" } };
    const Reply reply = send("POST", "/cosmos/tx/v1beta1/txs", body.dump());
    EXPECT_EQ(reply.status, 200) << reply.body;
    // A non-200 status is only recorded, and the body is still parsed.
    return reply.json()["tx_response"];
}

void TestClient::commitBlock() const
{
    // Tests need this because the node's default block interval is long.
    EXPECT_EQ(send("POST", "/admin/blocks", {}).status, 200);
}

} // namespace tesku::devnode::test

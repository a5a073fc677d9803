#pragma once

#include <nlohmann/json.hpp>

#include <QTcpSocket>

#include <memory>
#include <string>

namespace tesku::devnode::test {

/// One HTTP reply as the test saw it.
struct Reply {
    int status = 0;
    std::string body;

    /// The body as JSON; a test fails when it is not JSON.
    [[nodiscard]] nlohmann::json json() const;
};

/// A blocking HTTP/1.1 client for tests: one connection per request, "Connection: close".
class TestClient {
public:
    TestClient(std::string host, quint16 port);

    [[nodiscard]] Reply get(const std::string& path) const;
    [[nodiscard]] Reply send(const std::string& method, const std::string& path, const std::string& body) const;
    /// POSTs {"tx_bytes": Base64, "mode": "BROADCAST_MODE_SYNC"} and returns its "tx_response".
    [[nodiscard]] nlohmann::json broadcast(const std::string& txBytes) const;
    /// Makes a block now through the admin interface.
    void commitBlock() const;

    /// Opens a connection and sends a GET without waiting for the reply.
    [[nodiscard]] std::unique_ptr<QTcpSocket> startGet(const std::string& path) const;
    /// Reads a whole reply (to the server's close) from a socket; status 0 when none came
    /// within `waitMs`.
    [[nodiscard]] static Reply readReply(QTcpSocket& socket, int waitMs);

private:
    std::string m_host;
    quint16 m_port;
};

} // namespace tesku::devnode::test

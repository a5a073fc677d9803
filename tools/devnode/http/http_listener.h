#pragma once

#include "http/fault_settings.h"
#include "http/http_message.h"

#include <QHostAddress>
#include <QString>
#include <QTcpServer>

#include <atomic>
#include <functional>

namespace tesku::devnode {

class HttpListener;

/// Answers one request that arrived on a listener.
using RequestHandler = std::function<HttpResponse(const HttpRequest&, HttpListener&)>;

/// One loopback address and port the node serves, with its own fault settings. Requests under
/// "/admin/" go to the admin handler and are never subject to the faults; all others go to
/// the chain handler through them.
class HttpListener {
public:
    static constexpr QStringView adminPrefix = u"/admin/";

    /// Refuses (std::invalid_argument) any address outside 127.0.0.0/8.
    HttpListener(const QHostAddress& address, quint16 port, RequestHandler chainHandler, RequestHandler adminHandler);
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    /// Starts listening; throws std::runtime_error when the address cannot be bound.
    void listen();

    [[nodiscard]] QHostAddress address() const { return m_address; }
    /// The bound port (the one chosen by the system when 0 was asked).
    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    /// "127.0.0.2:8000".
    [[nodiscard]] QString name() const;

    [[nodiscard]] const FaultSettings& faults() const { return m_faults; }
    void setFaults(const FaultSettings& faults) { m_faults = faults; }

    /// Requests accepted under the hang fault that are still waiting for an answer.
    [[nodiscard]] int heldRequests() const { return m_heldRequests; }
    void changeHeldRequests(int delta) { m_heldRequests += delta; }

    /// How many chain requests (admin ones aside) arrived so far; readable from any thread,
    /// so a benchmark in the same process can count what a client sent.
    [[nodiscard]] int chainRequests() const { return m_chainRequests.load(); }
    void countChainRequest() { ++m_chainRequests; }

    [[nodiscard]] HttpResponse answer(const HttpRequest& request);
    [[nodiscard]] static bool isAdmin(const HttpRequest& request) { return request.path.startsWith(adminPrefix); }

private:
    QHostAddress m_address;
    quint16 m_requestedPort;
    RequestHandler m_chainHandler;
    RequestHandler m_adminHandler;
    FaultSettings m_faults;
    int m_heldRequests = 0;
    std::atomic<int> m_chainRequests = 0;
    QTcpServer m_server;
};

} // namespace tesku::devnode

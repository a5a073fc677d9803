#pragma once

#include "dev_node.h"

#include <QThread>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tesku::devnode::test {

/// A devnode from the example genesis, running on its own thread with its own event loop so
/// that a test can talk to it with blocking requests. Listens on 127.0.0.1 and then
/// 127.0.0.2, 127.0.0.3… as asked, each on a free port.
class RunningNode {
public:
    /// Blocks come every `blockInterval`; the default is long enough that tests make their
    /// blocks on demand through the admin interface. With `sharedPort`, every listener takes
    /// the first one's port, as the wallet's nodes all answer on one port. `genesisChanges` is a
    /// JSON merge patch over the example genesis (RFC 7386), such as a "generated" request.
    explicit RunningNode(std::size_t listenerCount = 1, std::chrono::milliseconds blockInterval = std::chrono::hours(1),
        bool sharedPort = false, const std::string& genesisChanges = "{}");
    ~RunningNode();
    RunningNode(const RunningNode&) = delete;
    RunningNode& operator=(const RunningNode&) = delete;

    [[nodiscard]] std::string host(std::size_t listener = 0) const;
    [[nodiscard]] quint16 port(std::size_t listener = 0) const { return m_ports.at(listener); }
    /// How many chain requests a listener has received so far.
    [[nodiscard]] int chainRequests(std::size_t listener = 0) const
    {
        return m_listeners.at(listener)->chainRequests();
    }

private:
    QThread m_thread;
    QObject* m_context = nullptr;
    std::unique_ptr<DevNode> m_node;
    std::vector<quint16> m_ports;
    std::vector<const HttpListener*> m_listeners;
};

} // namespace tesku::devnode::test

#pragma once

#include "api/admin_api.h"
#include "api/rest_api.h"
#include "chain/chain.h"
#include "chain_clock.h"
#include "http/http_listener.h"

#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

namespace tesku::devnode {

/// A whole node: one chain shared by every listener, the REST and admin interfaces, and the
/// timer that makes blocks. Lives on the thread whose event loop runs it.
class DevNode {
public:
    explicit DevNode(Genesis genesis);
    DevNode(const DevNode&) = delete;
    DevNode& operator=(const DevNode&) = delete;

    /// Serves `address`:`port` (0: any free port) with the given faults; throws
    /// std::invalid_argument for a non-loopback address and std::runtime_error when the
    /// address cannot be bound.
    HttpListener& listen(const QHostAddress& address, quint16 port, const FaultSettings& faults = {});

    /// Makes a block every `interval` from now on.
    void startBlocks(std::chrono::milliseconds interval);

    /// Makes one block now, at the chain's time.
    void commitBlock();

    [[nodiscard]] const Chain& chain() const noexcept { return m_chain; }
    [[nodiscard]] const std::vector<std::unique_ptr<HttpListener>>& listeners() const noexcept { return m_listeners; }

private:
    Chain m_chain;
    ChainClock m_clock;
    RestApi m_rest;
    AdminApi m_admin;
    QTimer m_blockTimer;
    std::vector<std::unique_ptr<HttpListener>> m_listeners;
};

} // namespace tesku::devnode

/*
 * Joins one chain to its REST and admin interfaces, its listeners and a block timer. Every
 * listener sends requests to the same RestApi and AdminApi, so all ports see one chain. Blocks
 * come from the timer, from the admin interface through its callback, or from direct calls. Each
 * block is stamped with the clock time, but never earlier than the last block's time.
 */
#include "dev_node.h"

#include <algorithm>

namespace tesku::devnode {

// The initializers depend on member order: m_chain and m_clock must be declared before m_rest and
// m_admin, which take references to them.
DevNode::DevNode(Genesis genesis)
    : m_chain(std::move(genesis))
    , m_rest(m_chain)
    , m_admin(m_chain, m_clock, [this] { commitBlock(); })
{
    // The timer is also the connection's context object, so the connection ends when the timer is
    // destroyed.
    QObject::connect(&m_blockTimer, &QTimer::timeout, &m_blockTimer, [this] { commitBlock(); });
}

HttpListener& DevNode::listen(const QHostAddress& address, quint16 port, const FaultSettings& faults)
{
    // The first handler passes the listener's current faults to the REST API on each request, so a
    // later setFaults call takes effect.
    auto listener = std::make_unique<HttpListener>(
        address, port,
        [this](const HttpRequest& request, HttpListener& self) { return m_rest.handle(request, self.faults()); },
        [this](const HttpRequest& request, HttpListener& self) { return m_admin.handle(request, self); });
    listener->setFaults(faults);
    listener->listen();
    m_listeners.push_back(std::move(listener));
    return *m_listeners.back();
}

void DevNode::startBlocks(std::chrono::milliseconds interval)
{
    m_blockTimer.start(interval);
}

// For example, a clock reading of 100 after a block at 120 gives the next block time 120.
void DevNode::commitBlock()
{
    // Block times never run backwards, even if the genesis lies in the future.
    m_chain.commitBlock(std::max(m_clock.nowSeconds(), m_chain.blockSeconds()));
}

} // namespace tesku::devnode

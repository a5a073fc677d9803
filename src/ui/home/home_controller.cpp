#include "ui/home/home_controller.h"

#include "state/nodes_notifier.h"
#include "state/wallets_notifier.h"

#include "state/providers.h"
#include "ui/nav/paths.h"
#include "ui/nav/router.h"
#include "ui/widgets/node_text.h"

namespace tesku {

HomeController::HomeController(Providers& providers, Router& router, QObject* parent)
    : QObject(parent)
    , m_providers(providers)
    , m_router(router)
    , m_wallets(providers)
{
    m_client = m_providers.nodeManager().client();
    connect(&m_providers.nodes(), &NodesNotifier::stateChanged, this, &HomeController::onNodesChanged);
    m_balanceTimer.setInterval(m_providers.balanceRefreshInterval());
    connect(&m_balanceTimer, &QTimer::timeout, &m_wallets, &WalletCardsModel::updateBalances);
    connect(&m_router, &Router::stackChanged, this, &HomeController::onStackChanged);
}

void HomeController::onStackChanged()
{
    // By controller, not by path: a home page just dropped keeps its controller a moment.
    const bool shown = m_router.depth() > 0
        && m_router.page(m_router.depth() - 1).properties.value(QStringLiteral("controller")).value<QObject*>() == this;
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    if (!shown) {
        m_balanceTimer.stop();
        return;
    }
    // What happened elsewhere meanwhile (a send, a transfer received) shows at once. Cards
    // still on their first fetch are left to it.
    m_wallets.updateBalances();
    m_balanceTimer.start();
}

void HomeController::onNodesChanged()
{
    // A new connection means the balances so far came from no node, or from one given up on
    // (a switch cuts off the fetches in flight): ask the node that took over.
    std::shared_ptr<NodeClient> client = m_providers.nodeManager().client();
    if (client != m_client.lock() && client) {
        m_wallets.refresh();
    }
    m_client = client;
    Q_EMIT nodeChanged();
}

bool HomeController::hasNode() const
{
    return m_providers.nodes().state().activeNode().has_value();
}

QString HomeController::nodeLabel() const
{
    const std::optional<NodeModel>& node = m_providers.nodes().state().activeNode();
    return node ? node->label() : QString();
}

QString HomeController::nodeStatus() const
{
    const NodeState& nodes = m_providers.nodes().state();
    return nodes.activeNode() ? activeNodeStatusText(*nodes.activeNode(), nodes.activeNodeFailing()) : QString();
}

Palette::Tone HomeController::nodeTone() const
{
    const NodeState& nodes = m_providers.nodes().state();
    return nodes.activeNode() ? activeNodeTone(*nodes.activeNode(), nodes.activeNodeFailing()) : Palette::Tone::error;
}

QString HomeController::nodeHealth() const
{
    const std::optional<NodeModel>& node = m_providers.nodes().state().activeNode();
    return node && !node->isChecking() ? healthText(nodeTone()) : QString();
}

void HomeController::openWallet(const QString& id)
{
    // Selecting publishes a new wallet list, which may be where `id` lives.
    const QString path = paths::wallet(id);
    m_providers.wallets().setActive(id);
    m_router.show(path);
}

void HomeController::addWallet()
{
    m_router.show(paths::onboarding);
}

void HomeController::createWallet()
{
    m_router.go(paths::onboarding);
}

void HomeController::openSettings()
{
    m_router.show(paths::settings);
}

void HomeController::openNodes()
{
    m_router.show(paths::nodeSettings);
}

void HomeController::refresh()
{
    m_wallets.refresh();
}

} // namespace tesku

#pragma once

#include "ui/home/wallet_cards_model.h"
#include "ui/widgets/theme.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tesku {

class NodeClient;
class Providers;
class Router;

/// The home screen: the wallets with their balances and the node the wallet talks to. The
/// balances are fetched again whenever the screen comes into view and on a timer while it
/// stays there.
class HomeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    Q_PROPERTY(tesku::WalletCardsModel* wallets READ wallets CONSTANT)
    /// @brief Whether there is an active node, and so a node row.
    Q_PROPERTY(bool hasNode READ hasNode NOTIFY nodeChanged)
    Q_PROPERTY(QString nodeLabel READ nodeLabel NOTIFY nodeChanged)
    /// @brief The node's state in words: the latency as "42ms" while it is healthy and its
    /// last call succeeded, else "Not answering", "Not synced" or "Offline".
    Q_PROPERTY(QString nodeStatus READ nodeStatus NOTIFY nodeChanged)
    /// @brief Success when healthy and its last call succeeded, warning when online but not
    /// healthy or its last call failed, error when offline.
    Q_PROPERTY(tesku::Palette::Tone nodeTone READ nodeTone NOTIFY nodeChanged)
    /// @brief The tone in words, for screen readers: "healthy", "not healthy" or "offline";
    /// empty while the node is being checked, when the dot tells nothing yet.
    Q_PROPERTY(QString nodeHealth READ nodeHealth NOTIFY nodeChanged)

public:
    /// `providers` and `router` must outlive the controller.
    HomeController(Providers& providers, Router& router, QObject* parent = nullptr);

    [[nodiscard]] WalletCardsModel* wallets() noexcept { return &m_wallets; }
    [[nodiscard]] bool hasNode() const;
    [[nodiscard]] QString nodeLabel() const;
    [[nodiscard]] QString nodeStatus() const;
    [[nodiscard]] Palette::Tone nodeTone() const;
    [[nodiscard]] QString nodeHealth() const;

    /// Makes the wallet `id` active and opens it.
    Q_INVOKABLE void openWallet(const QString& id);
    Q_INVOKABLE void addWallet();
    /// Starts over on the first onboarding screen, for a device without wallets.
    Q_INVOKABLE void createWallet();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void openNodes();
    /// Fetches every card's balance again.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    /// @brief The active node, its health or the outcome of its last call changed.
    void nodeChanged();

private:
    void onNodesChanged();
    /// Starts or stops following the balances as the screen comes into view or leaves it.
    void onStackChanged();

    Providers& m_providers;
    Router& m_router;
    WalletCardsModel m_wallets;
    /// The connection the cards' balances were last asked through.
    std::weak_ptr<NodeClient> m_client;
    QTimer m_balanceTimer;
    bool m_shown = false;
};

} // namespace tesku

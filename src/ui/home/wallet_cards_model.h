#pragma once

#include "model/balance_model.h"
#include "model/wallet_model.h"
#include "state/async_value.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tesku {

class Providers;
class WalletBalanceNotifier;

/// The home screen's wallet cards: every wallet in the list's order with the balance of its
/// address, fetched when a view first asks for the card (a list builds the cards on screen
/// only, so a hundred wallets cost the requests of the few in view), again on refresh, and
/// whenever a node answers it. Periodic updates reach only the cards a view shows; a card
/// that missed one is fetched again when it comes back into view.
class WalletCardsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home screen provides its wallet cards")

public:
    enum Role {
        WalletIdRole = Qt::UserRole + 1,
        NameRole,
        AddressRole,
        BalanceLoadingRole,
        /// The total with its ticker, the last one read when a fetch failed, or "--" when
        /// none ever was.
        BalanceRole,
        /// "as of 14:02" while the total shown is the last one read; empty while it is current.
        BalanceAsOfRole,
    };
    Q_ENUM(Role)

    /// `providers` must outlive the model.
    explicit WalletCardsModel(Providers& providers, QObject* parent = nullptr);

    /// Drops every card's balance, so each card in view fetches it again and shows progress
    /// meanwhile.
    void refresh();
    /// Fetches again the balance of every card in view that is not being fetched, each card
    /// keeping its balance in view meanwhile.
    void updateBalances();

    /// A view built the card of `address`.
    Q_INVOKABLE void cardShown(const QString& address);
    /// A view dropped the card of `address`.
    Q_INVOKABLE void cardHidden(const QString& address);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    /// A card's balance being followed.
    struct BalanceWatch {
        QPointer<WalletBalanceNotifier> notifier;
        QMetaObject::Connection connection;
    };

    void reload();
    /// Fetches the card of `address` again, when it is one of the wallets.
    void refreshCard(const QString& address);
    /// Tells every card its balance changed, so the cards in view ask for it again.
    void announceBalances();
    void updateBalance(WalletBalanceNotifier& balance);
    /// The balance of the card in `row`, asked for when first wanted and followed from then on.
    [[nodiscard]] const AsyncValue<BalanceModel>& cardBalance(int row) const;

    Providers& m_providers;
    /// The wallets the cards show, as last published.
    std::vector<WalletModel> m_wallets;
    // Filled as the view asks for cards, so it changes in const reads.
    mutable std::vector<BalanceWatch> m_balanceWatches;
    /// How many cards of each address the views hold: a list may build a card anew before it
    /// destroys the old one.
    QHash<QString, int> m_cardsInView;
    /// Addresses whose card was out of view when the balances were updated.
    QSet<QString> m_missedUpdates;
};

} // namespace tesku

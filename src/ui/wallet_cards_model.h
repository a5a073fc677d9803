#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tesku {

class Providers;

/// The home screen's wallet cards: every wallet in the list's order with the balance of its
/// address, fetched when first shown, again on refresh, and whenever a node answers it.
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

    /// Fetches every card's balance again, showing progress in place of each.
    void refresh();
    /// Fetches again every card's balance that is not being fetched, each card keeping its
    /// balance in view meanwhile.
    void updateBalances();

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    void reload();
    /// Fetches the card of `address` again, when it is one of the wallets.
    void refreshCard(const QString& address);
    /// Follows the balance of every card instead of those followed so far, asking for each
    /// one nobody has asked for yet.
    void watchBalances();

    Providers& m_providers;
    std::vector<QMetaObject::Connection> m_balanceWatches;
};

} // namespace tesku

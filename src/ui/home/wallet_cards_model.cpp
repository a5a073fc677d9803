/*
 * Keeps one card per published wallet and serves its balance texts, asking for a balance only when
 * a view reads it. data gets a row's notifier from Providers through cardBalance, and the first
 * read connects that notifier's stateChanged to a dataChanged for the row. refresh invalidates
 * every balance and announces the balance roles so views read them again. updateBalances refreshes
 * only addresses with a card in view, counted by cardShown and cardHidden, and marks the rest so
 * cardShown fetches them later.
 */
#include "ui/home/wallet_cards_model.h"

#include "async/detached.h"
#include "model/balance_model.h"
#include "state/async_notifier.h"
#include "state/providers.h"
#include "state/wallet_balance_notifier.h"
#include "state/wallets_notifier.h"
#include "ui/home/balance_text.h"
#include "ui/widgets/display_text.h"

#include <algorithm>

namespace tesku {

namespace {

/// What changes on a card when its balance does.
QList<int> cardBalanceRoles()
{
    return { WalletCardsModel::BalanceLoadingRole, WalletCardsModel::BalanceRole, WalletCardsModel::BalanceAsOfRole };
}

} // namespace

WalletCardsModel::WalletCardsModel(Providers& providers, QObject* parent)
    : QAbstractListModel(parent)
    , m_providers(providers)
{
    // A new wallet list goes to reload; a moved account goes to refreshCard, which acts only when
    // the address belongs to one of the cards.
    connect(&m_providers.wallets(), &WalletsNotifier::walletsChanged, this, &WalletCardsModel::reload);
    connect(&m_providers, &Providers::accountMoved, this, &WalletCardsModel::refreshCard);
    reload();
}

void WalletCardsModel::reload()
{
    const std::vector<WalletModel>& wallets = m_providers.wallets().wallets();
    // Choosing a wallet publishes the same list again: a reset would build every card anew and
    // take the list back to its top.
    if (wallets == m_wallets) {
        return;
    }
    beginResetModel();
    // The old rows' connections are cut before the watches are resized, so a late stateChanged
    // cannot announce a row that no longer exists or now holds another wallet.
    for (const BalanceWatch& watch : m_balanceWatches) {
        disconnect(watch.connection);
    }
    m_wallets = wallets;
    // The fresh watches hold no notifier, so each card connects again on its first data read.
    m_balanceWatches.assign(m_wallets.size(), {});
    endResetModel();
}

void WalletCardsModel::refresh()
{
    for (const WalletModel& wallet : m_wallets) {
        m_providers.invalidateWalletBalance(wallet.address());
    }
    // Every card fetches anew when next built.
    m_missedUpdates.clear();
    announceBalances();
}

void WalletCardsModel::updateBalances()
{
    for (const WalletModel& wallet : m_wallets) {
        // QHash::value yields 0 for an address with no card in view, so such a wallet is only
        // marked as missed.
        if (m_cardsInView.value(wallet.address()) > 0) {
            updateBalance(m_providers.walletBalance(wallet.address()));
        } else {
            m_missedUpdates.insert(wallet.address());
        }
    }
}

void WalletCardsModel::updateBalance(WalletBalanceNotifier& balance)
{
    // A balance that is already loading is left alone, so repeated timer ticks do not stack
    // requests for it.
    if (!balance.state().isLoading()) {
        // The fetch runs with this model as its context; its failure is only logged, with the
        // given message.
        startDetached(this, balance.refresh(), logFailure("Could not fetch a wallet card's balance"));
    }
}

void WalletCardsModel::cardShown(const QString& address)
{
    // Only the first card of an address, its count going from 0 to 1, fetches, and only when the
    // address was marked as missed; a second card built before the old one is gone only raises the
    // count.
    if (++m_cardsInView[address] == 1 && m_missedUpdates.remove(address)) {
        updateBalance(m_providers.walletBalance(address));
    }
}

void WalletCardsModel::cardHidden(const QString& address)
{
    const auto card = m_cardsInView.find(address);
    // A hide for an address with no count is ignored; the entry is erased at zero so value() in
    // updateBalances and the 0-to-1 test in cardShown stay exact.
    if (card != m_cardsInView.end() && --*card == 0) {
        m_cardsInView.erase(card);
    }
}

void WalletCardsModel::refreshCard(const QString& address)
{
    const auto card = std::find_if(
        m_wallets.begin(), m_wallets.end(), [&](const WalletModel& wallet) { return wallet.address() == address; });
    if (card == m_wallets.end()) {
        return;
    }
    m_providers.invalidateWalletBalance(address);
    // The row's position in m_wallets is its model row, because the cards follow the list's order.
    const QModelIndex row = index(static_cast<int>(card - m_wallets.begin()));
    Q_EMIT dataChanged(row, row, cardBalanceRoles());
}

void WalletCardsModel::announceBalances()
{
    if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), cardBalanceRoles());
    }
}

const AsyncValue<BalanceModel>& WalletCardsModel::cardBalance(int row) const
{
    const WalletModel& wallet = m_wallets[static_cast<std::size_t>(row)];
    WalletBalanceNotifier& balance = m_providers.walletBalance(wallet.address());
    BalanceWatch& watch = m_balanceWatches[static_cast<std::size_t>(row)];
    // Providers may hand out another notifier for the same address; a QPointer left null by a
    // destroyed notifier also differs from &balance, so the row connects again.
    if (watch.notifier != &balance) {
        disconnect(watch.connection);
        watch.notifier = &balance;
        // Only data() sees the model as const; the model itself never is.
        auto* self = const_cast<WalletCardsModel*>(this);
        watch.connection = connect(&balance, &AsyncNotifierBase::stateChanged, self,
            [self, row] { Q_EMIT self->dataChanged(self->index(row), self->index(row), cardBalanceRoles()); });
    }
    return balance.state();
}

int WalletCardsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_wallets.size());
}

QVariant WalletCardsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const WalletModel& wallet = m_wallets[static_cast<std::size_t>(index.row())];
    switch (role) {
    case WalletIdRole:
        return wallet.id();
    case NameRole:
        return wallet.name();
    case AddressRole:
        return wallet.address();
    default:
        break;
    }
    // The identity roles returned above, so only a balance role starts following a notifier.
    const AsyncValue<BalanceModel>& balance = cardBalance(index.row());
    if (role == BalanceLoadingRole) {
        return balance.isLoading();
    }
    if (role == BalanceRole) {
        const std::optional<BalanceModel> shown = shownBalance(balance);
        // Shows "--" when shownBalance has nothing to show, for example before the first fetch
        // succeeds.
        return shown ? tskText(shown->total()) : QStringLiteral("--");
    }
    if (role == BalanceAsOfRole) {
        return asOfText(balance);
    }
    return {};
}

QHash<int, QByteArray> WalletCardsModel::roleNames() const
{
    return { { WalletIdRole, "walletId" }, { NameRole, "name" }, { AddressRole, "address" },
        { BalanceLoadingRole, "balanceLoading" }, { BalanceRole, "balance" }, { BalanceAsOfRole, "balanceAsOf" } };
}

} // namespace tesku

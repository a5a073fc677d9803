#pragma once

#include "chain/balance_repository.h"
#include "model/balance_model.h"
#include "state/async_notifier.h"

#include <QString>

namespace tesku {

/// One wallet card's balance: fetched when first asked for, again whenever a screen asks,
/// and replaced by the same address's balance whenever a node answers it for anyone else. A
/// later refresh keeps the balance in view until the new one arrives; a failed one leaves
/// the failure with the address's last read, so a hiccup never reads as an empty wallet.
class WalletBalanceNotifier final : public AsyncNotifier<BalanceModel> {
public:
    /// Starts the first fetch. `repository` must outlive the notifier's fetches.
    WalletBalanceNotifier(BalanceRepository& repository, QString address);

    [[nodiscard]] const QString& address() const noexcept { return m_address; }

    QCoro::Task<> refresh();
    /// Shows `balance`, just fetched for this address elsewhere.
    void take(BalanceModel balance);

private:
    BalanceRepository& m_repository;
    QString m_address;
};

} // namespace tesku

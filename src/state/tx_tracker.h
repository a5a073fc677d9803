#pragma once

#include "chain/broadcast_service.h"
#include "chain/tx_journal.h"
#include "storage/tx_record_repository.h"

#include <QObject>

#include <memory>
#include <vector>

namespace tesku {

/// The records of the transactions the wallet signed, kept from before each broadcast until the
/// chain has decided: an included one gives way to the chain's own history, a failed one stays
/// until dismissed, one whose fate is open is followed again at the next start.
class TxTracker : public QObject, public TxJournal {
    Q_OBJECT

public:
    /// `repository` must be open.
    explicit TxTracker(std::shared_ptr<TxRecordRepository> repository);

    /// The records of `signer` not given way to the chain's history, newest first.
    [[nodiscard]] std::vector<TxRecord> recordsOf(const QString& signer) const;
    /// Whether the same transfer is signed and its fate still open: sending it again could
    /// move the funds twice.
    [[nodiscard]] bool isWaiting(const Transfer& transfer) const;

    /// Follows every record whose fate is open to its block again, each on its own, through
    /// `broadcast`, which must outlive the tracker.
    void resume(BroadcastService& broadcast);
    /// Records the chain's verdict `fate` on the transaction `txhash`, when it is kept.
    void settle(const QString& txhash, const BroadcastResult& fate);
    /// Forgets a failed record once it has been seen.
    void dismiss(const QString& txhash);

    [[nodiscard]] QCoro::Task<void> open(TxRecord record) override;
    void update(const TxRecord& record) override;

Q_SIGNALS:
    /// @brief A record was added, changed or forgotten.
    void recordsChanged();
    /// @brief The chain included `record`: the balances and histories of its accounts moved.
    void included(const tesku::TxRecord& record);

private:
    [[nodiscard]] QCoro::Task<> follow(BroadcastService& broadcast, QString txhash);

    std::shared_ptr<TxRecordRepository> m_repository;
};

} // namespace tesku

/*
 * Keeps records of signed transactions in the repository until the chain decides them,
 * implementing TxJournal's open and update. resume and follow wait for an open transaction's block
 * and pass its fate to settle, which writes status, code and log into the stored record and hands
 * it to update; update drops and announces an included record and saves any other.
 */
#include "state/tx_tracker.h"

#include "async/detached.h"

#include <QPointer>

#include <algorithm>

namespace tesku {

TxTracker::TxTracker(std::shared_ptr<TxRecordRepository> repository)
    : m_repository(std::move(repository))
{
}

std::vector<TxRecord> TxTracker::recordsOf(const QString& signer) const
{
    std::vector<TxRecord> records = m_repository->getRecords();
    // Every call reads all records and filters them here, then reverses the repository's order.
    std::erase_if(records, [&](const TxRecord& record) { return record.signer != signer; });
    std::reverse(records.begin(), records.end());
    return records;
}

bool TxTracker::isWaiting(const Transfer& transfer) const
{
    const std::vector<TxRecord> records = m_repository->getRecords();
    return std::any_of(records.begin(), records.end(), [&](const TxRecord& record) {
        // A transfer matches only with the same sender, recipient and amount, kind send and no
        // settled fate; sending 1000 to another address, or the same transfer once settled, is not
        // waiting.
        return !record.settled() && record.kind == TxKind::send && record.signer == transfer.fromAddress
            && record.counterparty == transfer.toAddress && record.amountNtesku == transfer.amountNtesku;
    });
}

void TxTracker::resume(BroadcastService& broadcast)
{
    for (const TxRecord& record : m_repository->getRecords()) {
        if (!record.settled()) {
            startDetached(this, follow(broadcast, record.txhash), logFailure("Could not follow a transaction"));
        }
    }
}

QCoro::Task<> TxTracker::follow(BroadcastService& broadcast, QString txhash)
{
    const QPointer<TxTracker> alive(this);
    QCoro::Task<BroadcastResult> following = broadcast.follow(txhash);
    const BroadcastResult fate = co_await std::move(following);
    // A tracker destroyed while waiting writes nothing; the record stays open in the repository
    // and is followed again by a later resume.
    if (alive) {
        settle(txhash, fate);
    }
}

void TxTracker::settle(const QString& txhash, const BroadcastResult& fate)
{
    std::vector<TxRecord> records = m_repository->getRecords();
    const auto kept
        = std::find_if(records.begin(), records.end(), [&](const TxRecord& record) { return record.txhash == txhash; });
    if (kept == records.end()) {
        return;
    }
    kept->status = fate.status;
    kept->code = fate.code;
    kept->log = fate.rawLog;
    update(*kept);
}

void TxTracker::dismiss(const QString& txhash)
{
    startDetached(this, m_repository->remove(txhash), logFailure("Could not forget a transaction"));
    Q_EMIT recordsChanged();
}

QCoro::Task<void> TxTracker::open(TxRecord record)
{
    QCoro::Task<void> saving = m_repository->save(std::move(record));
    co_await std::move(saving);
    Q_EMIT recordsChanged();
}

void TxTracker::update(const TxRecord& record)
{
    if (record.status == TxStatus::included) {
        // The chain's history tells it from now on.
        startDetached(this, m_repository->remove(record.txhash), logFailure("Could not forget a transaction"));
        Q_EMIT recordsChanged();
        Q_EMIT included(record);
        return;
    }
    startDetached(this, m_repository->save(record), logFailure("Could not keep a transaction's record"));
    Q_EMIT recordsChanged();
}

} // namespace tesku

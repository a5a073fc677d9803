/*
 * Stores transaction records as JSON text in one box, each under its transaction hash. Reads walk
 * the open box in memory; writes go through the box's put and remove and complete once committed.
 * `init` must finish before any other call.
 */
#include "storage/tx_record_repository.h"

#include <algorithm>

namespace tesku {

namespace {

const QString transactionsBox = QStringLiteral("transactions");

} // namespace

TxRecordRepository::TxRecordRepository(std::shared_ptr<BoxStore> store)
    : m_box(std::move(store), transactionsBox)
    , m_records(transactionsBox)
{
}

QCoro::Task<void> TxRecordRepository::init()
{
    co_await m_box.open();
}

Box& TxRecordRepository::box() const
{
    return m_box.get();
}

std::vector<TxRecord> TxRecordRepository::getRecords()
{
    std::vector<TxRecord> records;
    for (const QString& key : box().keys()) {
        // A record that decode cannot read is left out, and the rest of the list is still
        // returned.
        if (auto record = m_records.decode<TxRecord>(key, box().get(key).value_or(QString()))) {
            records.push_back(std::move(*record));
        }
    }
    // stable_sort keeps the box's key order among records that share a createdAt.
    std::stable_sort(
        records.begin(), records.end(), [](const TxRecord& a, const TxRecord& b) { return a.createdAt < b.createdAt; });
    return records;
}

QCoro::Task<void> TxRecordRepository::save(TxRecord record)
{
    co_await box().put(record.txhash, QString::fromStdString(record.toJson().dump()));
}

QCoro::Task<void> TxRecordRepository::remove(QString txhash)
{
    co_await box().remove(std::move(txhash));
}

} // namespace tesku

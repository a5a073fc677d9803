#pragma once

#include "model/tx_record.h"
#include "storage/named_box.h"
#include "storage/record_decoder.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace tesku {

/// The records of the transactions the wallet signed, in the box "transactions" under their
/// hashes. Reads come from the open box; a write completes once committed. A record that does
/// not decode is skipped and reported once.
class TxRecordRepository {
public:
    explicit TxRecordRepository(std::shared_ptr<BoxStore> store);

    /// Opens the box; must complete before any other operation.
    [[nodiscard]] QCoro::Task<void> init();

    /// Every record, oldest first.
    [[nodiscard]] std::vector<TxRecord> getRecords();
    /// Stores the record under its hash, replacing the one stored before.
    [[nodiscard]] QCoro::Task<void> save(TxRecord record);
    /// Removing an absent record is no error.
    [[nodiscard]] QCoro::Task<void> remove(QString txhash);

private:
    [[nodiscard]] Box& box() const;

    NamedBox m_box;
    RecordDecoder m_records;
};

} // namespace tesku

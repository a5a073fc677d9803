#pragma once

#include "model/tx_record.h"

#include <QCoroTask>

namespace tesku {

/// Keeps the record of every transaction the broadcast service signs, so that none whose fate
/// is open is forgotten, even across a restart.
class TxJournal {
public:
    virtual ~TxJournal() = default;

    /// Keeps the record of a transaction signed and not broadcast yet; the broadcast waits for
    /// it. Throws Error when the record cannot be kept: then nothing is sent.
    [[nodiscard]] virtual QCoro::Task<void> open(TxRecord record) = 0;
    /// A later step of a kept transaction's fate. Never fails.
    virtual void update(const TxRecord& record) = 0;
};

} // namespace tesku

#pragma once

#include "model/tx_record.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tesku {

class TxTracker;

/// The transactions of one wallet that its history does not show yet: signed and waiting for
/// the chain, or refused and not dismissed. Follows the tracker's records as they change.
class PendingTxModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A wallet's screen provides its pending transactions")

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        CounterpartyRole,
        AmountRole,
        StatusRole,
        FailedRole,
    };
    Q_ENUM(Role)

    /// `tracker` must outlive the model.
    PendingTxModel(TxTracker& tracker, QString signer, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /// Forgets the failed transaction of row `row` once its owner has seen it.
    Q_INVOKABLE void dismiss(int row);

private:
    void reload();

    TxTracker& m_tracker;
    QString m_signer;
    std::vector<TxRecord> m_records;
};

} // namespace tesku

#pragma once

#include "model/tx_history_item.h"
#include "ui/home/tx_history_text.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QTimeZone>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace tesku {

/// One wallet's history for a list view. A row's texts are worked out when the view first asks
/// for them, and kept until the next history: a long history costs no more than the rows on
/// screen. The clock and the system's time zone are read once per history, never per row.
/// The relative dates are worked out again every `dateInterval`, so "Just now" does not stay
/// on screen for an hour.
class TxHistoryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A wallet's screen provides its history")

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        FirstLineRole,
        DateRole,
        IconRole,
        ToneRole,
        AmountRole,
    };
    Q_ENUM(Role)

    using Clock = std::function<QDateTime()>;

    TxHistoryModel(QString ownAddress, Clock clock, std::chrono::milliseconds dateInterval = std::chrono::minutes(1),
        QObject* parent = nullptr);

    /// Shows `items`, in their order, instead of the rows shown so far.
    void setItems(std::vector<TxHistoryItem> items);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /// The detail sheet of row `row`: {title, rows: [{label, value, copyable}]}.
    Q_INVOKABLE QVariantMap detail(int row) const;

private:
    /// The tile of `row`, worked out the first time a view asks for it.
    [[nodiscard]] const TxTile& tile(int row) const;
    /// Drops the worked-out texts, so the view asks for them again at the current time.
    void updateDates();

    QString m_ownAddress;
    Clock m_clock;
    /// What the rows are dated at, in UTC, so that comparing needs no time zone.
    QDateTime m_now;
    QTimeZone m_zone;
    std::vector<TxHistoryItem> m_items;
    mutable std::vector<std::optional<TxTile>> m_tiles;
    QTimer m_dateTimer;
};

} // namespace tesku

/*
 * Backs a list of one wallet's history. setItems replaces the items through a model reset, reads
 * the clock (as UTC) and the system time zone once, and empties a per-row tile cache sized to the
 * items. data fills that cache one row at a time through tile. A timer started in the constructor
 * calls updateDates every dateInterval; it reads the clock again, empties the cache and announces
 * the date roles so views ask again.
 */
#include "ui/home/tx_history_model.h"

namespace tesku {

TxHistoryModel::TxHistoryModel(QString ownAddress, Clock clock, std::chrono::milliseconds dateInterval, QObject* parent)
    : QAbstractListModel(parent)
    , m_ownAddress(std::move(ownAddress))
    , m_clock(std::move(clock))
{
    connect(&m_dateTimer, &QTimer::timeout, this, &TxHistoryModel::updateDates);
    m_dateTimer.start(dateInterval);
}

void TxHistoryModel::updateDates()
{
    // With no rows, index(rowCount() - 1) would be invalid, so nothing is announced and the clock
    // is not read.
    if (m_items.empty()) {
        return;
    }
    m_now = m_clock().toUTC();
    // Emptying every cached tile makes the next data call rebuild it against the new m_now.
    m_tiles.assign(m_items.size(), std::nullopt);
    // The first line of some rows is their date.
    Q_EMIT dataChanged(index(0), index(rowCount() - 1), { FirstLineRole, DateRole });
}

void TxHistoryModel::setItems(std::vector<TxHistoryItem> items)
{
    beginResetModel();
    m_items = std::move(items);
    m_now = m_clock().toUTC();
    m_zone = QTimeZone::systemTimeZone();
    m_tiles.assign(m_items.size(), std::nullopt);
    endResetModel();
}

int TxHistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant TxHistoryModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    // The index was checked above, so the row is within m_items; setItems and updateDates keep
    // m_tiles the same length as m_items, so the row is within the cache too.
    const TxTile& shown = tile(index.row());
    switch (role) {
    case TitleRole:
        return shown.title;
    case FirstLineRole:
        return shown.firstLine;
    case DateRole:
        return shown.date;
    case IconRole:
        return shown.icon;
    case ToneRole:
        return static_cast<int>(shown.tone);
    case AmountRole:
        return shown.amount;
    default:
        return {};
    }
}

const TxTile& TxHistoryModel::tile(int row) const
{
    // m_tiles is mutable, so const data can fill the cache; the reference into the vector is valid
    // until the next setItems or updateDates.
    std::optional<TxTile>& cached = m_tiles[static_cast<std::size_t>(row)];
    if (!cached) {
        cached = txTile(m_items[static_cast<std::size_t>(row)], m_ownAddress, m_now, m_zone);
    }
    return *cached;
}

QHash<int, QByteArray> TxHistoryModel::roleNames() const
{
    return { { TitleRole, "title" }, { FirstLineRole, "firstLine" }, { DateRole, "date" }, { IconRole, "iconName" },
        { ToneRole, "tone" }, { AmountRole, "amount" } };
}

QVariantMap TxHistoryModel::detail(int row) const
{
    if (row < 0 || row >= rowCount()) {
        return {};
    }
    // The sheet is built again on each call and not cached; it takes m_zone but no current time.
    const TxDetail detail = txDetail(m_items[static_cast<std::size_t>(row)], m_ownAddress, m_zone);
    QVariantList rows;
    for (const TxDetailRow& entry : detail.rows) {
        rows.append(QVariantMap { { QStringLiteral("label"), entry.label }, { QStringLiteral("value"), entry.value },
            { QStringLiteral("copyable"), entry.copyable } });
    }
    return { { QStringLiteral("title"), detail.title }, { QStringLiteral("rows"), rows } };
}

} // namespace tesku

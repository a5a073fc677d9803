/*
 * Lists history items for QML, formatting each role on demand from the item, the own address and
 * the clock's time at that read, so relative dates stay current when views re-read. setItems swaps
 * the whole list inside a model reset. detail() builds a map of the title and labelled rows for
 * one row.
 */
#include "ui/tx_history_model.h"

#include "ui/tx_history_text.h"

namespace tesku {

TxHistoryModel::TxHistoryModel(QString ownAddress, Clock clock, QObject* parent)
    : QAbstractListModel(parent)
    , m_ownAddress(std::move(ownAddress))
    , m_clock(std::move(clock))
{
}

void TxHistoryModel::setItems(std::vector<TxHistoryItem> items)
{
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

int TxHistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QVariant TxHistoryModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid indexes, rows out of range and child indexes, so the vector access below
    // stays in bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const TxHistoryItem& item = m_items[static_cast<std::size_t>(index.row())];
    // Handled before the tile so that reading the date does not build a whole tile.
    if (role == DateRole) {
        return relativeDate(item.timestamp(), m_clock());
    }
    // Each read of any other role builds the full tile and keeps only one field of it.
    const TxTile tile = txTile(item, m_ownAddress, m_clock());
    switch (role) {
    case TitleRole:
        return tile.title;
    case FirstLineRole:
        return tile.firstLine;
    case IconRole:
        return tile.icon;
    case TintRole:
        return tile.tint;
    case AmountRole:
        return tile.amount;
    default:
        return {};
    }
}

QHash<int, QByteArray> TxHistoryModel::roleNames() const
{
    return { { TitleRole, "title" }, { FirstLineRole, "firstLine" }, { DateRole, "date" }, { IconRole, "iconName" },
        { TintRole, "tint" }, { AmountRole, "amount" } };
}

QVariantMap TxHistoryModel::detail(int row) const
{
    // An out-of-range or negative row gives an empty map rather than failing.
    if (row < 0 || row >= rowCount()) {
        return {};
    }
    const TxDetail detail = txDetail(m_items[static_cast<std::size_t>(row)], m_ownAddress);
    QVariantList rows;
    for (const TxDetailRow& entry : detail.rows) {
        rows.append(QVariantMap { { QStringLiteral("label"), entry.label }, { QStringLiteral("value"), entry.value },
            { QStringLiteral("copyable"), entry.copyable } });
    }
    return { { QStringLiteral("title"), detail.title }, { QStringLiteral("rows"), rows } };
}

} // namespace tesku

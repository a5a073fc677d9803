/*
 * Shows one signer's records from the tracker as a QML list and turns each record into title,
 * counterparty, amount and status texts only when a view asks for them. The constructor connects
 * the tracker's recordsChanged signal to reload, which replaces the stored records whole through a
 * model reset. dismiss hands a failed row's hash back to the tracker, and the tracker's next
 * change reaches the view through reload.
 */
#include "ui/home/pending_tx_model.h"

#include "core/amount.h"
#include "core/error.h"
#include "state/tx_tracker.h"
#include "ui/widgets/display_text.h"

namespace tesku {

namespace {

QString titleOf(TxKind kind)
{
    switch (kind) {
    case TxKind::send:
        return QStringLiteral("Send");
    case TxKind::vote:
        return QStringLiteral("Vote");
    case TxKind::unjail:
        return QStringLiteral("Unjail");
    case TxKind::grant:
        return QStringLiteral("Grant Permissions");
    case TxKind::deposit:
        return QStringLiteral("Collateral Deposit");
    case TxKind::withdraw:
        return QStringLiteral("Collateral Withdrawal");
    }
    // Reached only for a kind value outside the listed enumerators; such a record gets an empty
    // title.
    return {};
}

QString statusOf(const TxRecord& record)
{
    switch (record.status) {
    case TxStatus::failed:
        return QStringLiteral("Failed: ") + record.log;
    case TxStatus::unknown:
        return QStringLiteral("Not confirmed yet");
    case TxStatus::broadcasting:
    case TxStatus::pending:
    case TxStatus::included:
        break;
    }
    // Broadcasting, pending and included records all read "Pending"; only a failed record carries
    // its log, after "Failed: ".
    return QStringLiteral("Pending");
}

QString amountOf(const TxRecord& record)
{
    // An empty amount string gives an empty amount text without a parse attempt.
    if (record.amountNtesku.isEmpty()) {
        return {};
    }
    try {
        // The stored digit string is parsed and then formatted by tskText; a FormatError from
        // either is caught below.
        return tskText(parseDecimalDigits(record.amountNtesku.toStdString()));
    } catch (const FormatError&) {
        // A damaged amount hides the amount, never the record.
        return {};
    }
}

} // namespace

PendingTxModel::PendingTxModel(TxTracker& tracker, QString signer, QObject* parent)
    : QAbstractListModel(parent)
    , m_tracker(tracker)
    , m_signer(std::move(signer))
{
    connect(&m_tracker, &TxTracker::recordsChanged, this, &PendingTxModel::reload);
    reload();
}

void PendingTxModel::reload()
{
    beginResetModel();
    // The member vector holds its own copy of the records, so rows stay fixed between tracker
    // signals; each change replaces all of them, so views rebuild every row.
    m_records = m_tracker.recordsOf(m_signer);
    endResetModel();
}

int PendingTxModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

QVariant PendingTxModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const TxRecord& record = m_records[static_cast<std::size_t>(index.row())];
    switch (role) {
    case TitleRole:
        return titleOf(record.kind);
    case CounterpartyRole:
        return record.counterparty;
    case AmountRole:
        return amountOf(record);
    case StatusRole:
        return statusOf(record);
    case FailedRole:
        return record.status == TxStatus::failed;
    default:
        return {};
    }
}

QHash<int, QByteArray> PendingTxModel::roleNames() const
{
    return { { TitleRole, "title" }, { CounterpartyRole, "counterparty" }, { AmountRole, "amount" },
        { StatusRole, "status" }, { FailedRole, "failed" } };
}

void PendingTxModel::dismiss(int row)
{
    // Rows out of range and rows whose record has not failed are ignored, so a transaction still
    // in flight cannot be dismissed from the view.
    if (row >= 0 && row < rowCount() && m_records[static_cast<std::size_t>(row)].status == TxStatus::failed) {
        m_tracker.dismiss(m_records[static_cast<std::size_t>(row)].txhash);
    }
}

} // namespace tesku

/*
 * Turns one history item into the texts a history row and its detail sheet show. txTile picks the
 * title, first line, date, icon, tone and signed amount by the item's type. txDetail builds a
 * title and labelled rows per type, and every sheet ends with height, time and a copyable hash.
 * Send and receive items share one branch in each function, and isReceive with the wallet's own
 * address decides which direction they read as.
 */
#include "ui/home/tx_history_text.h"

#include "ui/widgets/date_text.h"
#include "ui/widgets/display_text.h"

namespace tesku {

namespace {

using Tone = Palette::Tone;

/// A contract's action with its first letter upper-cased; "Contract" when it has none.
QString contractAction(const TxHistoryItem& item)
{
    const QString& action = item.memo();
    // front() is reached only for a non-empty memo; a memo of "stake" reads "Stake", with the rest
    // of it left as it came.
    return action.isEmpty() ? QStringLiteral("Contract") : action.front().toUpper() + action.mid(1);
}

QString statusText(const TxHistoryItem& item)
{
    return item.success() ? QStringLiteral("Success") : QStringLiteral("Failed");
}

QString epochText(const TxHistoryItem& item)
{
    return QString::number(item.epochIndex().value_or(0));
}

/// The rows every sheet ends with.
void appendPlace(std::vector<TxDetailRow>& rows, const TxHistoryItem& item, const QTimeZone& zone)
{
    rows.push_back({ QStringLiteral("Height"), QString::number(item.height()) });
    rows.push_back({ QStringLiteral("Time"), detailTime(item.timestamp(), zone) });
}

TxDetailRow hashRow(const TxHistoryItem& item)
{
    return { QStringLiteral("Hash"), item.txhash(), true };
}

} // namespace

QString voteOptionName(const QString& option)
{
    static const QHash<QString, QString> names {
        { QStringLiteral("VOTE_OPTION_YES"), QStringLiteral("Yes") },
        { QStringLiteral("VOTE_OPTION_ABSTAIN"), QStringLiteral("Abstain") },
        { QStringLiteral("VOTE_OPTION_NO"), QStringLiteral("No") },
        { QStringLiteral("VOTE_OPTION_NO_WITH_VETO"), QStringLiteral("No with Veto") },
    };
    // An option missing from the table is returned unchanged, as its own name.
    return names.value(option, option);
}

TxTile txTile(const TxHistoryItem& item, const QString& ownAddress, const QDateTime& now, const QTimeZone& zone)
{
    // Worked out once for every branch; the types with no counterpart put this date in firstLine
    // and leave the date field empty.
    const QString date = relativeDate(item.timestamp(), now, zone);
    // The amount is formatted only by the branches that call one of these, so vote, unjail and
    // grant tiles carry no amount.
    const auto credit = [&] { return QStringLiteral("+") + tskText(item.amount()); };
    const auto debit = [&] { return QStringLiteral("-") + tskText(item.amount()); };
    switch (item.type()) {
    case TxType::contractDeposit:
        return { contractAction(item), shortenMiddle(item.to()), date, QStringLiteral("rocket"), Tone::contract,
            debit() };
    case TxType::contractWithdraw:
        return { contractAction(item), shortenMiddle(item.to()), date, QStringLiteral("arrow-down"), Tone::incoming,
            credit() };
    case TxType::vote:
        return { QStringLiteral("Vote: ") + voteOptionName(item.memo()), item.to(), date, QStringLiteral("ballot"),
            Tone::vote, {} };
    case TxType::unjail:
        // Unjail shows its date as the first line, with no date and no amount.
        return { QStringLiteral("Unjail"), date, {}, QStringLiteral("lock-open"), Tone::unjail, {} };
    case TxType::grantPermissions:
        return { QStringLiteral("Grant Permissions"), shortenMiddle(item.to()), date, QStringLiteral("key"),
            Tone::permissions, {} };
    case TxType::collateralDeposit:
        return { QStringLiteral("Collateral Deposit"), date, {}, QStringLiteral("shield"), Tone::collateralDeposit,
            debit() };
    case TxType::collateralWithdraw:
        return { QStringLiteral("Collateral Withdraw"), date, {}, QStringLiteral("shield"), Tone::collateralWithdraw,
            debit() };
    case TxType::vestingReward:
        // With an epoch index of 12 the title reads "Epoch 12 Reward"; without an index it reads
        // "Vesting Reward".
        return { item.epochIndex() ? QStringLiteral("Epoch ") + epochText(item) + QStringLiteral(" Reward")
                                   : QStringLiteral("Vesting Reward"),
            date, {}, QStringLiteral("stars"), Tone::reward, credit() };
    case TxType::send:
    case TxType::receive:
        break;
    }
    // The direction comes from isReceive with the wallet's own address, not from which of the two
    // types the item has.
    if (item.isReceive(ownAddress)) {
        return { QStringLiteral("Received"), shortenMiddle(item.from()), date, QStringLiteral("arrow-down"),
            Tone::incoming, credit() };
    }
    // Any send or receive that is not a receive for ownAddress shows as sent, naming its
    // recipient.
    return { QStringLiteral("Sent"), shortenMiddle(item.to()), date, QStringLiteral("arrow-up"), Tone::outgoing,
        debit() };
}

TxDetail txDetail(const TxHistoryItem& item, const QString& ownAddress, const QTimeZone& zone)
{
    // Built up front and reused by the branches; the vote, unjail and grant sheets leave the
    // amount row out.
    const TxDetailRow status { QStringLiteral("Status"), statusText(item) };
    const TxDetailRow amount { QStringLiteral("Amount"), tskText(item.amount()) };
    TxDetail detail;
    std::vector<TxDetailRow>& rows = detail.rows;
    switch (item.type()) {
    case TxType::contractDeposit:
    case TxType::contractWithdraw:
        detail.title = contractAction(item);
        rows = { { QStringLiteral("Type"), detail.title }, status, amount, { QStringLiteral("From"), item.from() },
            { QStringLiteral("Contract"), item.to() } };
        break;
    case TxType::vote:
        detail.title = QStringLiteral("Vote");
        rows = { { QStringLiteral("Type"), detail.title }, status, { QStringLiteral("Proposal"), item.to() },
            { QStringLiteral("Option"), voteOptionName(item.memo()) } };
        break;
    case TxType::unjail:
        detail.title = QStringLiteral("Unjail Validator");
        rows = { { QStringLiteral("Type"), QStringLiteral("Unjail") }, status,
            { QStringLiteral("Validator"), item.from() } };
        break;
    case TxType::grantPermissions:
        detail.title = QStringLiteral("Grant Permissions");
        rows = { { QStringLiteral("Type"), detail.title }, status, { QStringLiteral("Granter"), item.from() },
            { QStringLiteral("Grantee"), item.to() } };
        break;
    case TxType::collateralDeposit:
    case TxType::collateralWithdraw:
        // The two collateral types share one branch; the title tells them apart and also fills the
        // Type row.
        detail.title = item.type() == TxType::collateralDeposit ? QStringLiteral("Collateral Deposit")
                                                                : QStringLiteral("Collateral Withdraw");
        rows = { { QStringLiteral("Type"), detail.title }, status, amount, { QStringLiteral("Address"), item.from() } };
        break;
    case TxType::vestingReward:
        detail.title = QStringLiteral("Vesting Reward");
        rows = { { QStringLiteral("Type"), detail.title }, status };
        // The Epoch row appears only when the item has an epoch index, and always before the
        // amount.
        if (item.epochIndex()) {
            rows.push_back({ QStringLiteral("Epoch"), epochText(item) });
        }
        rows.push_back(amount);
        break;
    case TxType::send:
    case TxType::receive:
        detail.title = QStringLiteral("Transaction Details");
        // Send and receive sheets list Status before Type, unlike every other type's sheet.
        rows = { status,
            { QStringLiteral("Type"),
                item.isReceive(ownAddress) ? QStringLiteral("Received") : QStringLiteral("Sent") },
            amount, { QStringLiteral("From"), item.from() }, { QStringLiteral("To"), item.to() } };
        appendPlace(rows, item, zone);
        if (!item.memo().isEmpty()) {
            rows.push_back({ QStringLiteral("Memo"), item.memo() });
        }
        rows.push_back(hashRow(item));
        // Returns here because this branch has already added height, time, memo and hash; falling
        // through would append height, time and hash a second time.
        return detail;
    }
    // Every type but send and receive ends with height, time and hash, with no memo row.
    appendPlace(rows, item, zone);
    rows.push_back(hashRow(item));
    return detail;
}

} // namespace tesku

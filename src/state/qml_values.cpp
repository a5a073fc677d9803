/*
 * Converts the state's model values into QVariant maps and plain values for QML, one overload per
 * type. Amounts become the string Amount::str gives rather than numbers. Missing optional values
 * become a null QVariant, so QML sees null instead of an empty value.
 */
#include "state/qml_values.h"

#include "core/amount.h"

namespace tesku {

namespace {

QString amountText(const Amount& amount)
{
    // Keeps amounts as text, so QML receives the full value without conversion to a number.
    return QString::fromStdString(amount.str());
}

QVariant dateTime(const std::optional<QDateTime>& value)
{
    // QVariant::fromValue(nullptr) reaches QML as null, which a binding can test, whereas an
    // invalid QVariant reads as undefined.
    return value ? QVariant(*value) : QVariant::fromValue(nullptr);
}

} // namespace

QVariant toQmlValue(const WalletModel& wallet)
{
    // createdAt goes out as the ISO string from toIsoString, not as a QDateTime.
    return QVariantMap { { QStringLiteral("id"), wallet.id() }, { QStringLiteral("name"), wallet.name() },
        { QStringLiteral("address"), wallet.address() },
        { QStringLiteral("createdAt"), QString::fromStdString(wallet.createdAt().toIsoString()) } };
}

QVariant toQmlValue(const NodeModel& node)
{
    return QVariantMap { { QStringLiteral("url"), node.url() }, { QStringLiteral("label"), node.label() },
        { QStringLiteral("proxyMode"), node.proxyMode() }, { QStringLiteral("latencyMs"), node.latencyMs() },
        { QStringLiteral("isSyncing"), node.isSyncing() }, { QStringLiteral("chainId"), node.chainId() },
        { QStringLiteral("isOnline"), node.isOnline() }, { QStringLiteral("isHealthy"), node.isHealthy() },
        { QStringLiteral("isChecking"), node.isChecking() } };
}

QVariant toQmlValue(const BalanceModel& balance)
{
    return QVariantMap { { QStringLiteral("spendable"), amountText(balance.spendable()) },
        { QStringLiteral("vesting"), amountText(balance.vesting()) },
        { QStringLiteral("total"), amountText(balance.total()) } };
}

QVariant toQmlValue(const TxHistoryItem& item)
{
    // An absent epochIndex becomes null; a present one becomes a qlonglong, like height.
    const std::optional<std::int64_t> epoch = item.epochIndex();
    return QVariantMap { { QStringLiteral("txhash"), item.txhash() }, { QStringLiteral("from"), item.from() },
        { QStringLiteral("to"), item.to() }, { QStringLiteral("amount"), amountText(item.amount()) },
        { QStringLiteral("denom"), item.denom() }, { QStringLiteral("timestamp"), item.timestamp() },
        { QStringLiteral("height"), static_cast<qlonglong>(item.height()) },
        { QStringLiteral("success"), item.success() }, { QStringLiteral("memo"), item.memo() },
        { QStringLiteral("type"), txTypeName(item.type()) },
        { QStringLiteral("epochIndex"),
            epoch ? QVariant(static_cast<qlonglong>(*epoch)) : QVariant::fromValue(nullptr) } };
}

QVariant toQmlValue(const ProposalItem& proposal)
{
    // Only the final tally is nested here, as its own map of four amount strings; a live tally of
    // ProposalDetail is not part of this map.
    const TallyResult& tally = proposal.finalTallyResult;
    return QVariantMap { { QStringLiteral("id"), proposal.id }, { QStringLiteral("title"), proposal.title },
        { QStringLiteral("summary"), proposal.summary }, { QStringLiteral("status"), proposal.status },
        { QStringLiteral("proposer"), proposal.proposer },
        { QStringLiteral("votingStartTime"), dateTime(proposal.votingStartTime) },
        { QStringLiteral("votingEndTime"), dateTime(proposal.votingEndTime) },
        { QStringLiteral("messageType"), proposal.messageType },
        { QStringLiteral("finalTallyResult"),
            QVariantMap { { QStringLiteral("yesCount"), amountText(tally.yesCount) },
                { QStringLiteral("abstainCount"), amountText(tally.abstainCount) },
                { QStringLiteral("noCount"), amountText(tally.noCount) },
                { QStringLiteral("noWithVetoCount"), amountText(tally.noWithVetoCount) } } } };
}

QVariant toQmlValue(const UnbondingEntry& entry)
{
    // completionEpoch is widened to qlonglong like the other integers here.
    return QVariantMap { { QStringLiteral("amount"), amountText(entry.amount) },
        { QStringLiteral("completionEpoch"), static_cast<qlonglong>(entry.completionEpoch) } };
}

QVariant toQmlValue(const BroadcastResult& result)
{
    // code is cast to qlonglong as well, so QML gets a number whatever the code's own integer type
    // is.
    return QVariantMap { { QStringLiteral("code"), static_cast<qlonglong>(result.code) },
        { QStringLiteral("txhash"), result.txhash }, { QStringLiteral("rawLog"), result.rawLog } };
}

QVariant toQmlValue(bool flag)
{
    // These plain overloads let a caller use toQmlValue for bool and text values as for the
    // models.
    return flag;
}

QVariant toQmlValue(const QString& text)
{
    return text;
}

} // namespace tesku

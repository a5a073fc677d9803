/*
 * Gives history records their kind names and two derived views: whether a record counts as
 * incoming for an address, and a copy under another kind.
 */
#include "model/tx_history_item.h"

namespace tesku {

QString txTypeName(TxType type)
{
    // Every enumerator has a case; a value outside the enumeration falls through to the empty text
    // below.
    switch (type) {
    case TxType::send:
        return QStringLiteral("TxType.send");
    case TxType::receive:
        return QStringLiteral("TxType.receive");
    case TxType::vote:
        return QStringLiteral("TxType.vote");
    case TxType::unjail:
        return QStringLiteral("TxType.unjail");
    case TxType::grantPermissions:
        return QStringLiteral("TxType.grantPermissions");
    case TxType::collateralDeposit:
        return QStringLiteral("TxType.collateralDeposit");
    case TxType::collateralWithdraw:
        return QStringLiteral("TxType.collateralWithdraw");
    case TxType::vestingReward:
        return QStringLiteral("TxType.vestingReward");
    case TxType::contractDeposit:
        return QStringLiteral("TxType.contractDeposit");
    case TxType::contractWithdraw:
        return QStringLiteral("TxType.contractWithdraw");
    }
    return {};
}

bool TxHistoryItem::isReceive(const QString& address) const
{
    // A vesting reward counts as received whatever its target is. Any other kind, a send included,
    // counts when the target equals the address, so a send to oneself reads as received.
    return m_type == TxType::vestingReward || m_to == address;
}

TxHistoryItem TxHistoryItem::withType(TxType type) const
{
    // The whole record is copied first, so only the kind differs from the original.
    TxHistoryItem copy = *this;
    copy.m_type = type;
    return copy;
}

} // namespace tesku

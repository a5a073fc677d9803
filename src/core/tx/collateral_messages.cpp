/*
 * Encodes the collateral module's deposit and withdrawal messages, which share one body. The
 * participant goes in field 1 and a Coin in the chain's base denomination in field 2, as an
 * embedded message. The two subclasses differ only in the type URL they report, so the encoded
 * bytes alone do not tell them apart.
 */
#include "core/tx/collateral_messages.h"

#include "core/chain_constants.h"
#include "core/tx/coin.h"
#include "core/tx/protobuf_writer.h"

namespace tesku {

CollateralMessage::CollateralMessage(std::string participant, std::string amountNtesku)
    : m_participant(std::move(participant))
    , m_amountNtesku(std::move(amountNtesku))
{
}

std::vector<std::uint8_t> CollateralMessage::encode() const
{
    ProtobufWriter writer;
    writer.writeString(1, m_participant);
    // The amount goes through as text, unparsed, so a malformed amount is written just as it was
    // given.
    writer.writeMessage(2, encodeCoin(baseDenom, m_amountNtesku));
    return writer.toBytes();
}

MsgDepositCollateral::MsgDepositCollateral(std::string participant, std::string amountNtesku)
    : CollateralMessage(std::move(participant), std::move(amountNtesku))
{
}

std::string_view MsgDepositCollateral::typeUrl() const
{
    return "/inference.collateral.MsgDepositCollateral";
}

MsgWithdrawCollateral::MsgWithdrawCollateral(std::string participant, std::string amountNtesku)
    : CollateralMessage(std::move(participant), std::move(amountNtesku))
{
}

std::string_view MsgWithdrawCollateral::typeUrl() const
{
    return "/inference.collateral.MsgWithdrawCollateral";
}

} // namespace tesku

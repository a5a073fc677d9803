/*
 * Encodes a bank MsgSend: the sender as field 1, the recipient as field 2, and one Coin in the
 * base denomination as field 3. The amount is written as its decimal text, unchanged.
 */
#include "core/tx/msg_send.h"

#include "core/chain_constants.h"
#include "core/tx/coin.h"
#include "core/tx/protobuf_writer.h"

namespace tesku {

MsgSend::MsgSend(std::string fromAddress, std::string toAddress, std::string amountNtesku)
    : m_fromAddress(std::move(fromAddress))
    , m_toAddress(std::move(toAddress))
    , m_amountNtesku(std::move(amountNtesku))
{
}

std::string_view MsgSend::typeUrl() const
{
    return "/cosmos.bank.v1beta1.MsgSend";
}

std::vector<std::uint8_t> MsgSend::encode() const
{
    ProtobufWriter writer;
    writer.writeString(1, m_fromAddress);
    writer.writeString(2, m_toAddress);
    writer.writeMessage(3, encodeCoin(baseDenom, m_amountNtesku));
    return writer.toBytes();
}

} // namespace tesku

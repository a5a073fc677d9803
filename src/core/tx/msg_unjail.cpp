/*
 * Encodes an unjail request as a protobuf body with one field, the validator operator address as
 * field 1, under the slashing module's type URL.
 */
#include "core/tx/msg_unjail.h"

#include "core/tx/protobuf_writer.h"

namespace tesku {

MsgUnjail::MsgUnjail(std::string validatorAddress)
    : m_validatorAddress(std::move(validatorAddress))
{
}

std::string_view MsgUnjail::typeUrl() const
{
    return "/cosmos.slashing.v1beta1.MsgUnjail";
}

std::vector<std::uint8_t> MsgUnjail::encode() const
{
    ProtobufWriter writer;
    writer.writeString(1, m_validatorAddress);
    return writer.toBytes();
}

} // namespace tesku

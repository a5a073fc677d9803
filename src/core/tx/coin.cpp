/*
 * Serialises a Coin as two string fields, denomination then amount, without checking either.
 */
#include "core/tx/coin.h"

#include "core/tx/protobuf_writer.h"

namespace tesku {

std::vector<std::uint8_t> encodeCoin(std::string_view denom, std::string_view amount)
{
    ProtobufWriter writer;
    writer.writeString(1, denom);
    writer.writeString(2, amount);
    return writer.toBytes();
}

} // namespace tesku

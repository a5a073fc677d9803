/*
 * Appends protobuf fields to one growing buffer. Each write emits a tag and then its payload, and
 * strings and nested messages share the length-delimited path through writeBytes.
 */
#include "core/tx/protobuf_writer.h"

namespace tesku {

void ProtobufWriter::writeVarint(std::uint32_t field, std::uint64_t value)
{
    writeTag(field, WireType::varint);
    writeRawVarint(value);
}

void ProtobufWriter::writeString(std::uint32_t field, std::string_view text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    writeBytes(field, { bytes, text.size() });
}

void ProtobufWriter::writeBytes(std::uint32_t field, std::span<const std::uint8_t> bytes)
{
    writeTag(field, WireType::lengthDelimited);
    writeRawVarint(bytes.size());
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
}

void ProtobufWriter::writeMessage(std::uint32_t field, std::span<const std::uint8_t> encoded)
{
    writeBytes(field, encoded);
}

void ProtobufWriter::writeTag(std::uint32_t field, WireType wireType)
{
    // The field number is shifted left by three and ORed with the wire type, so field 1 as
    // length-delimited gives the byte 0x0A.
    writeRawVarint((std::uint64_t { field } << 3U) | static_cast<std::uint8_t>(wireType));
}

void ProtobufWriter::writeRawVarint(std::uint64_t value)
{
    // Emits seven bits per byte, low group first, with the high bit set on all but the last byte:
    // 300 becomes AC 02, and 0 becomes a single 00.
    while (value > 0x7F) {
        m_buffer.push_back(static_cast<std::uint8_t>((value & 0x7FU) | 0x80U));
        value >>= 7U;
    }
    m_buffer.push_back(static_cast<std::uint8_t>(value));
}

} // namespace tesku

#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tesku {

/// Writes protobuf wire format by hand, field by field, in the order it is told.
///
/// Signatures cover these exact bytes, so the writer never leaves a field out: a zero varint,
/// an empty text and empty bytes are all written (unlike a plain proto3 encoder). A writer is
/// filled once and read once.
class ProtobufWriter {
public:
    /// Appends field `field` as a varint (wire type 0) holding `value`.
    void writeVarint(std::uint32_t field, std::uint64_t value);
    /// Appends field `field` (wire type 2) holding the UTF-8 bytes of `text`.
    void writeString(std::uint32_t field, std::string_view text);
    /// Appends field `field` (wire type 2) holding `bytes`.
    void writeBytes(std::uint32_t field, std::span<const std::uint8_t> bytes);
    /// Appends field `field` holding an already encoded message.
    void writeMessage(std::uint32_t field, std::span<const std::uint8_t> encoded);

    /// Returns everything written so far.
    [[nodiscard]] const std::vector<std::uint8_t>& toBytes() const noexcept { return m_buffer; }

private:
    enum class WireType : std::uint8_t { varint = 0, lengthDelimited = 2 };

    void writeTag(std::uint32_t field, WireType wireType);
    void writeRawVarint(std::uint64_t value);

    std::vector<std::uint8_t> m_buffer;
};

} // namespace tesku

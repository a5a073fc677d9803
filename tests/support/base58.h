#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tesku::test {

/// Decodes Base58Check (the form of BIP-32 extended keys) and returns the payload without its
/// 4-byte checksum. Fails the current test on a bad character or checksum.
std::vector<std::uint8_t> decodeBase58Check(std::string_view text);

} // namespace tesku::test

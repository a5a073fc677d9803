#pragma once

#include <QString>

namespace tesku {

/// The hash a node reports for a transaction: the upper-case hexadecimal SHA-256 of its signed
/// bytes. Known before the broadcast, so a transaction whose broadcast got no answer can still
/// be looked up on chain.
[[nodiscard]] QString txHashOf(const QString& signedTxBase64);

} // namespace tesku

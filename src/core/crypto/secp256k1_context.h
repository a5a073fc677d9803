#pragma once

#include <secp256k1.h>

namespace tesku {

/// Returns the process-wide libsecp256k1 context, created and randomised (a side-channel
/// blinding) on first use. It is only read afterwards, so any thread may use it.
[[nodiscard]] const secp256k1_context* secp256k1Context();

} // namespace tesku

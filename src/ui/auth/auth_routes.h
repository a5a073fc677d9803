#pragma once

#include "ui/nav/route_table.h"

#include <vector>

namespace tesku::auth {

/// The PIN screens: unlocking, proving presence, changing the PIN.
[[nodiscard]] std::vector<Route> routes();

} // namespace tesku::auth

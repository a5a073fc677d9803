#pragma once

#include "ui/nav/route_table.h"

#include <vector>

namespace tesku::home {

/// The wallets and one wallet's page.
[[nodiscard]] std::vector<Route> routes();

} // namespace tesku::home

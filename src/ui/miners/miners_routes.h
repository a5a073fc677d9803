#pragma once

#include "ui/nav/route_table.h"

#include <vector>

namespace tesku::miners {

/// The hub of a host's tasks; each task lists its own screens.
[[nodiscard]] std::vector<Route> routes();

} // namespace tesku::miners

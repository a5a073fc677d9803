#pragma once

#include "ui/nav/route_table.h"

#include <vector>

namespace tesku::receive {

/// The address to receive on.
[[nodiscard]] std::vector<Route> routes();

} // namespace tesku::receive

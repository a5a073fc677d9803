#pragma once

#include "ui/nav/route_table.h"

namespace tesku {

/// Every screen of the wallet: the features' routes joined in the order they are matched.
[[nodiscard]] const RouteTable& appRouteTable();

} // namespace tesku

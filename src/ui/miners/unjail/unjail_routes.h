#pragma once

#include "ui/nav/route_table.h"

#include <QString>

#include <vector>

namespace tesku::unjail {

inline const QString path = QStringLiteral("/miners/unjail");

/// The unjail screen.
[[nodiscard]] std::vector<Route> routes();

} // namespace tesku::unjail

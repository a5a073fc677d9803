#pragma once

#include "ui/nav/route_table.h"

#include <QString>

#include <vector>

namespace tesku::grant {

inline const QString keyPath = QStringLiteral("/miners/grant");
inline const QString confirmPath = QStringLiteral("/miners/grant/confirm");
inline const QString resultPath = QStringLiteral("/miners/grant/result");

/// The grant's screens: the key to grant to, its confirmation and outcome.
[[nodiscard]] std::vector<Route> routes();

} // namespace tesku::grant

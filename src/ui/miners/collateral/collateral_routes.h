#pragma once

#include "ui/nav/route_table.h"

#include <QString>

#include <vector>

namespace tesku::collateral {

inline const QString overviewPath = QStringLiteral("/miners/collateral");
inline const QString depositPath = QStringLiteral("/miners/collateral/deposit");
inline const QString withdrawPath = QStringLiteral("/miners/collateral/withdraw");
inline const QString confirmPath = QStringLiteral("/miners/collateral/confirm");
inline const QString resultPath = QStringLiteral("/miners/collateral/result");

/// The collateral's screens: its standing, an amount to move, its confirmation and outcome.
[[nodiscard]] std::vector<Route> routes();

} // namespace tesku::collateral

/*
 * Names the security settings path and declares the list of settings routes.
 */
#pragma once

#include "ui/nav/route_table.h"

#include <QString>

#include <vector>

namespace tesku::settings {

inline const QString securityPath = QStringLiteral("/settings/security");

/// The settings' screens.
[[nodiscard]] std::vector<Route> routes();

} // namespace tesku::settings

#pragma once

#include "ui/nav/route_table.h"

#include <QString>

#include <vector>

namespace tesku::onboarding {

inline const QString backupPath = QStringLiteral("/onboarding/backup");
inline const QString importPath = QStringLiteral("/onboarding/import");
inline const QString namePath = QStringLiteral("/onboarding/name");
inline const QString pinPath = QStringLiteral("/onboarding/pin");

/// The first wallet's screens, from the choice between a new and an imported phrase to the PIN.
[[nodiscard]] std::vector<Route> routes();

} // namespace tesku::onboarding

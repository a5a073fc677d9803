#pragma once

#include "ui/nav/route_table.h"

#include <QString>

#include <vector>

namespace tesku::send {

inline const QString confirmPath = QStringLiteral("/send/confirm");
inline const QString resultPath = QStringLiteral("/send/result");

/// The transfer's screens: the form, its confirmation and its outcome.
[[nodiscard]] std::vector<Route> routes();

} // namespace tesku::send

#pragma once

#include "ui/nav/route_table.h"

#include <QString>

#include <vector>

namespace tesku::governance {

inline const QString listPath = QStringLiteral("/miners/governance");

/// The page of the proposal `id`.
[[nodiscard]] inline QString proposalPath(const QString& id)
{
    return listPath + u'/' + id;
}

/// The proposals and one proposal's page.
[[nodiscard]] std::vector<Route> routes();

} // namespace tesku::governance

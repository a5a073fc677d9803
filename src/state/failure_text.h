#pragma once

#include <QString>

#include <exception>

namespace tesku {

/// The text a state object keeps for a failure, to be shown as it is. A node's failure reads
/// as what failed and what to do, in words of every day: the HTTP client's own text (a URL,
/// a status line) goes to the log only. Any other failure with message M reads
/// "Exception: M".
[[nodiscard]] QString failureText(const std::exception& failure);

} // namespace tesku

#pragma once

#include <QString>

#include <exception>

namespace tesku {

/// The text a state object keeps for a failure: a transport failure reads as the HTTP client
/// described it; any other failure with message M reads "Exception: M".
[[nodiscard]] QString failureText(const std::exception& failure);

} // namespace tesku

#pragma once

#include <QString>

#include <QCoroTask>

#include <exception>

namespace tesku {

/// The text a state object keeps for a failure: a transport failure reads as the HTTP client
/// described it; any other failure with message M reads "Exception: M".
[[nodiscard]] QString failureText(const std::exception& failure);

/// Lets `task` run to its end on the event loop without anyone waiting for it. Its outcome
/// shows in the state it changes; a failure has nobody to tell, so it ends here.
void startDetached(QCoro::Task<> task);

} // namespace tesku

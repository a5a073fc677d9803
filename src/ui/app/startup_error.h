#pragma once

#include <QString>

namespace tesku {

/// Ends a run that could not start: the reason on standard error always, and in a small
/// window too when there is a screen to show it on; the run exits with 1 once it is closed.
class StartupError {
public:
    static void report(const QString& reason);
};

} // namespace tesku

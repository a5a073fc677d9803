#pragma once

#include "ui/app/qml_module.h"

namespace tesku::testing {

/// How long a UI test waits for what a person would see: generous, for sanitizer builds on a
/// busy machine; a passing test never waits that long.
inline constexpr int uiPatienceMs = 20'000;

/// Prepares the QML module once per test process, before the first engine.
inline void prepareQml()
{
    static const bool prepared = [] {
        QmlModule::prepare();
        return true;
    }();
    static_cast<void>(prepared);
}

} // namespace tesku::testing

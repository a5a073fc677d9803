#pragma once

#include "ui/qml_module.h"

namespace tesku::testing {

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

#pragma once

#include <QDateTime>

namespace tesku {

/// A value as it was last read from a node, and when: what stays on show, marked as not
/// current, while newer reads fail.
template <typename T> struct LastRead {
    T value;
    QDateTime readAt;
};

} // namespace tesku

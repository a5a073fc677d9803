#pragma once

#include <qcoro/qcorotask.h>

namespace tesku {

/// Whether the device is known to be rooted or jailbroken. A desktop has no such state, so
/// the answer here is always false.
class DeviceSecurityService {
public:
    [[nodiscard]] QCoro::Task<bool> isDeviceCompromised() const;
};

} // namespace tesku

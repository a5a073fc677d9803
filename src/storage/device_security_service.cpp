/*
 * The desktop build never reports the device as compromised.
 */
#include "storage/device_security_service.h"

namespace tesku {

QCoro::Task<bool> DeviceSecurityService::isDeviceCompromised() const
{
    co_return false;
}

} // namespace tesku

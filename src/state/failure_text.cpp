#include "state/failure_text.h"

#include "chain/network_error.h"

namespace tesku {

QString failureText(const std::exception& failure)
{
    const QString message = QString::fromUtf8(failure.what());
    if (dynamic_cast<const NetworkError*>(&failure) != nullptr) {
        return message;
    }
    return QStringLiteral("Exception: ") + message;
}

} // namespace tesku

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

void startDetached(QCoro::Task<> task)
{
    // The frame lives until the coroutine ends (the task's destructor only lets go of it).
    [](QCoro::Task<> detached) -> QCoro::Task<> {
        try {
            co_await std::move(detached);
        } catch (const std::exception&) {
            // Detached work publishes through state; a failed background save is not reported.
        }
    }(std::move(task));
}

} // namespace tesku

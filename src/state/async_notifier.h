#pragma once

#include "async/detached.h"
#include "state/async_value.h"
#include "state/failure_text.h"

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>

namespace tesku {

/// The QObject side of every state object that holds an asynchronous value: the signal its
/// watchers connect to, whatever the value's type.
class AsyncNotifierBase : public QObject {
    Q_OBJECT

Q_SIGNALS:
    /// @brief A whole new value was published.
    void stateChanged();
};

/// What was read before, asked for once a computation has failed.
template <typename T> using LastReadLookup = std::function<std::optional<LastRead<T>>()>;

/// A state object publishing an AsyncValue<T>; it starts loading.
template <typename T> class AsyncNotifier : public AsyncNotifierBase {
public:
    [[nodiscard]] const AsyncValue<T>& state() const noexcept { return m_state; }

protected:
    void setState(AsyncValue<T> state)
    {
        m_state = std::move(state);
        Q_EMIT stateChanged();
    }

    /// Runs `refresh` without anyone awaiting it; a failure that escapes it becomes the error
    /// state, so a refresh never ends unseen.
    void startRefresh(QCoro::Task<> refresh)
    {
        startDetached(this, std::move(refresh),
            [this](const std::exception& failure) { setState(AsyncValue<T>::error(failureText(failure))); });
    }

    /// Publishes what `computation` yields, or its failure with what `lastRead` gives (when
    /// set), if the notifier still lives then. `lastRead` must stay callable while it does.
    QCoro::Task<> publish(QCoro::Task<T> computation, LastReadLookup<T> lastRead = {})
    {
        const QPointer<AsyncNotifierBase> alive(this);
        std::optional<AsyncValue<T>> outcome;
        try {
            T value = co_await std::move(computation);
            outcome.emplace(AsyncValue<T>::data(std::move(value)));
        } catch (const std::exception& failure) {
            // The lookup may lean on what the notifier's owner keeps: asked only while it lives.
            outcome.emplace(AsyncValue<T>::error(failureText(failure), alive && lastRead ? lastRead() : std::nullopt));
        }
        if (alive) {
            setState(std::move(*outcome));
        }
    }

private:
    AsyncValue<T> m_state = AsyncValue<T>::loading();
};

} // namespace tesku

#pragma once

#include "model/last_read.h"

#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>

namespace tesku {

/// A value that is being computed, has been computed, or failed to be: the state of a
/// balance, a history or a proposal list while the node answers. Immutable.
template <typename T> class AsyncValue {
public:
    enum class Status { loading, data, error };

    [[nodiscard]] static AsyncValue loading() { return AsyncValue(Status::loading, std::nullopt, {}, {}); }
    [[nodiscard]] static AsyncValue data(T value) { return AsyncValue(Status::data, std::move(value), {}, {}); }
    /// A failure; `lastRead` is what an earlier computation read, if anything, to be shown as
    /// not current. It never counts as data: nothing is decided on it.
    [[nodiscard]] static AsyncValue error(QString text, std::optional<LastRead<T>> lastRead = std::nullopt)
    {
        return AsyncValue(Status::error, std::nullopt, std::move(text), std::move(lastRead));
    }

    [[nodiscard]] Status status() const noexcept { return m_status; }
    [[nodiscard]] bool isLoading() const noexcept { return m_status == Status::loading; }
    [[nodiscard]] bool hasData() const noexcept { return m_status == Status::data; }
    [[nodiscard]] bool hasError() const noexcept { return m_status == Status::error; }

    /// The computed value. Throws std::logic_error unless hasData().
    [[nodiscard]] const T& value() const
    {
        if (!m_value) {
            throw std::logic_error("the asynchronous value holds no data");
        }
        return *m_value;
    }

    /// The failure's text; empty unless hasError().
    [[nodiscard]] const QString& errorText() const noexcept { return m_error; }
    /// The value read before the failure, with its time; empty unless hasError() and one was.
    [[nodiscard]] const std::optional<LastRead<T>>& lastRead() const noexcept { return m_lastRead; }

private:
    AsyncValue(Status status, std::optional<T> value, QString error, std::optional<LastRead<T>> lastRead)
        : m_status(status)
        , m_value(std::move(value))
        , m_error(std::move(error))
        , m_lastRead(std::move(lastRead))
    {
    }

    Status m_status;
    std::optional<T> m_value;
    QString m_error;
    std::optional<LastRead<T>> m_lastRead;
};

} // namespace tesku

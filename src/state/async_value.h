#pragma once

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

    [[nodiscard]] static AsyncValue loading() { return AsyncValue(Status::loading, std::nullopt, {}); }
    [[nodiscard]] static AsyncValue data(T value) { return AsyncValue(Status::data, std::move(value), {}); }
    [[nodiscard]] static AsyncValue error(QString text)
    {
        return AsyncValue(Status::error, std::nullopt, std::move(text));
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

private:
    AsyncValue(Status status, std::optional<T> value, QString error)
        : m_status(status)
        , m_value(std::move(value))
        , m_error(std::move(error))
    {
    }

    Status m_status;
    std::optional<T> m_value;
    QString m_error;
};

} // namespace tesku

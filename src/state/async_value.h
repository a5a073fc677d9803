#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>
#include <utility>

namespace tesku {

/// What QML reads of an asynchronous value: which of the three it is, the value converted to
/// QML's types, and the failure's text.
class AsyncView {
    Q_GADGET
    /// @brief True until the first answer, and again while a refresh that shows it runs.
    Q_PROPERTY(bool isLoading READ isLoading CONSTANT)
    /// @brief True when `value` holds an answer.
    Q_PROPERTY(bool hasData READ hasData CONSTANT)
    /// @brief True when the last computation failed; `error` says why.
    Q_PROPERTY(bool hasError READ hasError CONSTANT)
    /// @brief The answer in QML's types; undefined unless `hasData`.
    Q_PROPERTY(QVariant value READ value CONSTANT)
    /// @brief The failure's text; empty unless `hasError`.
    Q_PROPERTY(QString error READ error CONSTANT)

public:
    enum class Status { loading, data, error };

    AsyncView() = default;
    AsyncView(Status status, QVariant value, QString error)
        : m_status(status)
        , m_value(std::move(value))
        , m_error(std::move(error))
    {
    }

    [[nodiscard]] bool isLoading() const noexcept { return m_status == Status::loading; }
    [[nodiscard]] bool hasData() const noexcept { return m_status == Status::data; }
    [[nodiscard]] bool hasError() const noexcept { return m_status == Status::error; }
    [[nodiscard]] const QVariant& value() const noexcept { return m_value; }
    [[nodiscard]] const QString& error() const noexcept { return m_error; }

private:
    Status m_status = Status::loading;
    QVariant m_value;
    QString m_error;
};

/// A value that is being computed, has been computed, or failed to be: the state of a
/// balance, a history or a proposal list while the node answers. Immutable.
template <typename T> class AsyncValue {
public:
    using Status = AsyncView::Status;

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

    /// The QML form, the value converted by `toQml`.
    template <typename ToQml> [[nodiscard]] AsyncView view(ToQml toQml) const
    {
        return AsyncView(m_status, m_value ? toQml(*m_value) : QVariant(), m_error);
    }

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

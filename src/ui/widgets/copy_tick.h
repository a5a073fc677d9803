#pragma once

#include "ui/widgets/one_shot_timers.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

namespace tesku {

/// The state behind a copy button: copies a text and shows a tick for a moment. The clipboard
/// is left alone afterwards.
class CopyTick : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// @brief True from a copy until `tickDuration` after it.
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)

public:
    static constexpr std::chrono::seconds tickDuration { 2 };

    explicit CopyTick(QObject* parent = nullptr);
    CopyTick(std::shared_ptr<OneShotTimers> timers, QObject* parent = nullptr);

    [[nodiscard]] bool copied() const noexcept { return m_copied; }

    /// Puts `text` on the clipboard and sets `copied`. Each copy starts its own timer and the
    /// first to fire clears the tick, so a second tap does not prolong it.
    Q_INVOKABLE void copy(const QString& text);

Q_SIGNALS:
    /// @brief `copied` changed.
    void copiedChanged();

private:
    void setCopied(bool copied);

    std::shared_ptr<OneShotTimers> m_timers;
    bool m_copied = false;
};

} // namespace tesku

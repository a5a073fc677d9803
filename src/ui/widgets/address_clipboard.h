#pragma once

#include "ui/widgets/one_shot_timers.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

namespace tesku {

/// Puts addresses on the system clipboard and empties it a minute later, so that a copied
/// address does not linger there. One per QML engine, so the clearing outlives the screen
/// that copied.
class AddressClipboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// How long a copied address stays on the clipboard.
    static constexpr std::chrono::seconds clearDelay { 60 };

    explicit AddressClipboard(QObject* parent = nullptr);
    AddressClipboard(std::shared_ptr<OneShotTimers> timers, QObject* parent = nullptr);

    /// Puts `address` on the clipboard and empties the clipboard `clearDelay` later, whatever
    /// it holds then. Every copy starts a timer of its own.
    Q_INVOKABLE void copy(const QString& address);

private:
    std::shared_ptr<OneShotTimers> m_timers;
};

} // namespace tesku

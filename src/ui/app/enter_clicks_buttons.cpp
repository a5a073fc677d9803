/*
 * Filters a Quick window's key events so that a bare Enter on a focused button is handed to it
 * again as Space.
 */
#include "ui/app/enter_clicks_buttons.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace tesku {

bool EnterClicksButtons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which is masked off so it still counts;
    // Shift+Enter or any other modifier passes through untouched.
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    const auto* window = qobject_cast<QQuickWindow*>(watched);
    QQuickItem* focused = window != nullptr ? window->activeFocusItem() : nullptr;
    if (focused == nullptr || !focused->inherits("QQuickAbstractButton")) {
        return false;
    }
    // Keeps the press or release type and the auto-repeat flag, so the button sees a matching
    // Space pair. Returning true swallows the Enter.
    QKeyEvent space(key->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat());
    QCoreApplication::sendEvent(focused, &space);
    return true;
}

} // namespace tesku

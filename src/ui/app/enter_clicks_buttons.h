#pragma once

#include <QObject>

namespace tesku {

/// Makes Enter and Return click the button that has the keyboard's focus, as Space does. The
/// controls of this Qt answer Space alone; each Enter for a focused button becomes a Space, so
/// the button's own keyboard click runs, checkable buttons included, while fields keep theirs.
class EnterClicksButtons : public QObject {
public:
    using QObject::QObject;

protected:
    /// Watches a QQuickWindow's key events.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tesku

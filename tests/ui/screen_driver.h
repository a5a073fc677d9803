#pragma once

#include "ui/app/tesku_wallet_app.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

namespace tesku::testing {

/// Shows the wallet's main window offscreen and works it as a person would: by the names of
/// the controls on the page on top, or in a dialog above it.
class ScreenDriver {
public:
    /// Shows `app`, which must outlive the driver, and waits until its window is exposed.
    explicit ScreenDriver(TeskuWalletApp& app);

    [[nodiscard]] QQuickWindow* window() const noexcept { return m_window; }
    /// The page on top of the router's stack, once no transition runs.
    [[nodiscard]] QQuickItem* topPage() const;
    /// The controller of the page on top.
    template <typename Controller> [[nodiscard]] Controller* topController() const
    {
        QQuickItem* page = topPage();
        return page == nullptr ? nullptr : page->property("controller").value<Controller*>();
    }

    /// The visible control `name` on the page on top or in the overlay, once it shows; null
    /// (with a failed expectation) when it never does.
    [[nodiscard]] QQuickItem* control(const QString& name) const;
    /// Whether a visible control `name` shows now, without waiting.
    [[nodiscard]] bool shows(const QString& name) const;
    /// The `text` of the control `name`.
    [[nodiscard]] QString text(const QString& name) const;
    void click(const QString& name) const;
    void click(QQuickItem* item) const;
    void typeInto(const QString& name, const QString& text) const;
    /// Selects all of the field `name`, deletes it and types `text`.
    void retype(const QString& name, const QString& text) const;
    void pressPad(const QString& digits) const;
    /// Drags the list `name` down from its top by a third of the window and lets go.
    void pullDown(const QString& name) const;

    /// Presses Tab until the control `name` has the keyboard's focus, going round the window at
    /// most once; whether it got there.
    [[nodiscard]] bool tabTo(const QString& name) const;
    /// Presses `key` in the window, as a person at the keyboard does.
    void press(Qt::Key key) const;
    /// Types `text` key by key into whatever has the focus.
    void type(const QString& text) const;
    /// The objectName of the item with the keyboard's focus.
    [[nodiscard]] QString focusedName() const;

    [[nodiscard]] QString path() const { return m_app.router().currentPath(); }
    /// Waits until the router shows `expected`.
    [[nodiscard]] bool reaches(const QString& expected) const;

    /// The item `name` in the visual tree under `root` (a repeater's items have no QObject parent).
    [[nodiscard]] static QQuickItem* findItem(QQuickItem* root, const QString& name);
    /// Every item `name` under `root`, in the visual tree's order.
    [[nodiscard]] static QList<QQuickItem*> findItems(QQuickItem* root, const QString& name);
    /// Scrolls the list or page that holds `item` until it is in view.
    static void scrollTo(QQuickItem* item);

private:
    [[nodiscard]] QQuickItem* overlay() const;
    [[nodiscard]] QQuickItem* visibleControl(const QString& name) const;
    /// The item showing the open dialog or menu `name`, or null.
    [[nodiscard]] QQuickItem* popupItem(const QString& name) const;

    TeskuWalletApp& m_app;
    QQuickWindow* m_window = nullptr;
    QQuickItem* m_stack = nullptr;
};

} // namespace tesku::testing

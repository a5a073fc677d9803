#pragma once

#include "ui/nav/page_result.h"
#include "ui/nav/route_table.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <vector>

namespace tesku {

/// The application's navigation: a stack of pages reached by path. A QML StackView follows
/// it through the signals; screens and controllers navigate through it and never through
/// the view.
class Router : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application builds the router")
    /// @brief Pages on the stack.
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    /// @brief True when there is a page below the top one.
    Q_PROPERTY(bool canPop READ canPop NOTIFY stackChanged)
    /// @brief The path of the top page; empty before the first navigation.
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY stackChanged)

public:
    /// Makes the controller of the screen a page shows; null for a screen without one.
    using ControllerFactory = std::function<std::unique_ptr<QObject>(const Page&)>;

    /// Opens the pages of `table`, which must outlive the router.
    explicit Router(const RouteTable& table, QObject* parent = nullptr);
    /// Pushes still waiting complete with an invalid QVariant.
    ~Router() override;

    /// Puts the page for `path` on top. Completes with the result the page is popped with,
    /// or with an invalid QVariant when it is dropped by `go` instead.
    [[nodiscard]] QCoro::Task<QVariant> push(QString path, QVariant extra = {});
    /// Puts the page for `path` on top, for a caller that does not wait for its result.
    Q_INVOKABLE void show(const QString& path, const QVariant& extra = {});
    /// Replaces the whole stack with the page for `path`. The dropped pages' pushers receive
    /// an invalid QVariant.
    Q_INVOKABLE void go(const QString& path, const QVariant& extra = {});
    /// Closes the top page with `result`. Does nothing when it is the only page.
    Q_INVOKABLE void pop(const QVariant& result = {});
    /// Closes the pages above the nearest page for `path`, as a flow's last screen returns to
    /// where the flow began; replaces the stack with `path` when no page for it is open.
    Q_INVOKABLE void popTo(const QString& path);
    /// What a screen's own back button does: pops with `result` when a page is below,
    /// otherwise goes to the route's parent; does nothing when the route has no parent.
    Q_INVOKABLE void back(const QVariant& result = {});

    /// Pages opened from now on get their controller from `factory`, as the property
    /// "controller"; it lives as long as its page.
    void setControllerFactory(ControllerFactory factory) { m_controllers = std::move(factory); }

    [[nodiscard]] int depth() const noexcept { return static_cast<int>(m_stack.size()); }
    [[nodiscard]] bool canPop() const noexcept { return m_stack.size() > 1; }
    [[nodiscard]] QString currentPath() const;
    /// The page at `index`, 0 the bottom; `index` in [0, depth).
    [[nodiscard]] const Page& page(int index) const;

Q_SIGNALS:
    /// @brief A page was put on top of the stack.
    void pagePushed(const QUrl& source, const QVariantMap& properties);
    /// @brief The top page was closed.
    void pagePopped();
    /// @brief The whole stack was replaced by one page.
    void stackReplaced(const QUrl& source, const QVariantMap& properties);
    /// @brief The stack changed in any way.
    void stackChanged();

private:
    /// Lets a closed page's controller go once the page's view has had time to leave: the
    /// view still reads it while its closing transition runs.
    struct ClosingDeleter {
        void operator()(QObject* controller) const;
    };

    struct Entry {
        Page page;
        PageResult result;
        std::unique_ptr<QObject, ClosingDeleter> controller;
    };

    [[nodiscard]] Entry open(const QString& path, const QVariant& extra);
    /// Puts the page on top and returns the result it will close with.
    PageResult place(const QString& path, const QVariant& extra);

    const RouteTable& m_table;
    ControllerFactory m_controllers;
    std::vector<Entry> m_stack;
};

} // namespace tesku

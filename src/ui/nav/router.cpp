/*
 * Keeps the navigation stack as a vector of entries, each holding the resolved page, the result
 * its pusher waits on, and the controller made for it. Pages enter the stack only through open,
 * which resolves the path in the table and attaches a controller. Each change emits pagePushed,
 * pagePopped or stackReplaced, then stackChanged. A page's result completes when it leaves the
 * stack: with the pop's value, or with an invalid QVariant when go or the destructor drops it.
 */
#include "ui/nav/router.h"

#include <algorithm>

#include <QTimer>

namespace tesku {

Router::Router(const RouteTable& table, QObject* parent)
    : QObject(parent)
    , m_table(table)
{
}

Router::~Router()
{
    for (Entry& entry : m_stack) {
        entry.result.complete({});
    }
}

QCoro::Task<QVariant> Router::push(QString path, QVariant extra)
{
    const PageResult result = place(path, extra);
    // The router may be gone when the page closes: nothing below touches it.
    co_return co_await result;
}

void Router::show(const QString& path, const QVariant& extra)
{
    place(path, extra);
}

PageResult Router::place(const QString& path, const QVariant& extra)
{
    Entry entry = open(path, extra);
    // Copied out before the entry is moved onto the stack; this copy is what push awaits.
    PageResult result = entry.result;
    m_stack.push_back(std::move(entry));
    const Page& page = m_stack.back().page;
    // The entry is already on the stack, so a slot reading depth or currentPath sees the new page.
    Q_EMIT pagePushed(page.source, page.properties);
    Q_EMIT stackChanged();
    return result;
}

void Router::go(const QString& path, const QVariant& extra)
{
    // The old stack is taken out first so the signals see only the new page; the dropped results
    // complete last, when the new stack is already in place.
    std::vector<Entry> dropped = std::exchange(m_stack, {});
    m_stack.push_back(open(path, extra));
    const Page& page = m_stack.back().page;
    Q_EMIT stackReplaced(page.source, page.properties);
    Q_EMIT stackChanged();
    for (Entry& entry : dropped) {
        entry.result.complete({});
    }
}

void Router::pop(const QVariant& result)
{
    if (!canPop()) {
        return;
    }
    // Taken off before the signals and the completion, so whatever they trigger sees the smaller
    // stack.
    const Entry closed = std::move(m_stack.back());
    m_stack.pop_back();
    Q_EMIT pagePopped();
    Q_EMIT stackChanged();
    closed.result.complete(result);
}

void Router::popTo(const QString& path)
{
    // Searches from the top, so the nearest match wins: with /a, /b, /a, /c, popTo("/a") finds the
    // second /a and pops once.
    const auto open = std::find_if(
        m_stack.rbegin(), m_stack.rend(), [&path](const Entry& entry) { return entry.page.path == path; });
    if (open == m_stack.rend()) {
        go(path);
        return;
    }
    for (auto above = std::distance(m_stack.rbegin(), open); above > 0; --above) {
        pop();
    }
}

void Router::back(const QVariant& result)
{
    if (canPop()) {
        pop(result);
    } else if (!m_stack.empty() && !m_stack.back().page.parent.isEmpty()) {
        const QString parent = m_stack.back().page.parent;
        go(parent);
    }
}

void Router::ClosingDeleter::operator()(QObject* controller) const
{
    // Longer than any page transition. The router is the controller's parent, so a run that
    // ends sooner still frees it.
    constexpr std::chrono::seconds viewLeaves { 1 };
    // The controller is the timer's context, so the call is dropped if the controller is destroyed
    // first.
    QTimer::singleShot(viewLeaves, controller, &QObject::deleteLater);
}

Router::Entry Router::open(const QString& path, const QVariant& extra)
{
    Entry entry { m_table.resolve(path, extra), PageResult(), nullptr };
    if (m_controllers) {
        // Moved into the ClosingDeleter pointer, so a dropped entry deletes its controller late
        // rather than at once.
        entry.controller.reset(m_controllers(entry.page).release());
        if (entry.controller) {
            entry.controller->setParent(this);
            entry.page.properties.insert(QStringLiteral("controller"), QVariant::fromValue(entry.controller.get()));
        }
    }
    return entry;
}

QString Router::currentPath() const
{
    return m_stack.empty() ? QString() : m_stack.back().page.path;
}

const Page& Router::page(int index) const
{
    // at() throws std::out_of_range outside [0, depth).
    return m_stack.at(static_cast<std::size_t>(index)).page;
}

} // namespace tesku

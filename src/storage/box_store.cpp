/*
 * Keeps a box as a committed map plus a view with the still-pending changes applied on top of it.
 * Each write applies its change to the view, queues it, waits for commit, and then folds it into
 * the committed map. A failed write rebuilds the view from the committed map and the changes that
 * are still queued.
 */
#include "storage/box_store.h"

#include <algorithm>

namespace tesku {

BoxChange BoxChange::put(QString key, QString value)
{
    return BoxChange { Kind::put, std::move(key), std::move(value), {} };
}

BoxChange BoxChange::remove(QString key)
{
    return BoxChange { Kind::remove, std::move(key), {}, {} };
}

BoxChange BoxChange::replaceAll(Contents contents)
{
    return BoxChange { Kind::replaceAll, {}, {}, std::move(contents) };
}

void BoxChange::applyTo(Contents& target) const
{
    switch (kind) {
    case Kind::put:
        // A put overwrites any value already under the key.
        target.insert_or_assign(key, value);
        break;
    case Kind::remove:
        target.erase(key);
        break;
    case Kind::replaceAll:
        target = contents;
        break;
    }
}

Box::Box(QString name, Contents committed)
    : m_name(std::move(name))
    , m_committed(std::move(committed))
    , m_view(m_committed)
{
}

std::optional<QString> Box::get(const QString& key) const
{
    const auto found = m_view.find(key);
    if (found == m_view.end()) {
        return std::nullopt;
    }
    return found->second;
}

QStringList Box::keys() const
{
    QStringList result;
    result.reserve(static_cast<qsizetype>(m_view.size()));
    for (const auto& entry : m_view) {
        result.append(entry.first);
    }
    return result;
}

QCoro::Task<void> Box::put(QString key, QString value)
{
    return write(BoxChange::put(std::move(key), std::move(value)));
}

QCoro::Task<void> Box::remove(QString key)
{
    return write(BoxChange::remove(std::move(key)));
}

QCoro::Task<void> Box::clear()
{
    return write(BoxChange::replaceAll({}));
}

QCoro::Task<void> Box::replaceAll(Contents contents)
{
    return write(BoxChange::replaceAll(std::move(contents)));
}

QCoro::Task<void> Box::write(BoxChange change)
{
    // Keeps the box alive while its commit is in flight, even when the caller drops the task.
    const auto self = shared_from_this();
    // The id picks this change out of the queue, even when earlier ones finish or fail first.
    const std::uint64_t id = m_nextChangeId++;
    change.applyTo(m_view);
    m_pending.emplace_back(id, change);
    try {
        co_await commit(change);
    } catch (...) {
        forgetPending(id);
        // Example: with A (id 0) and B (id 1) pending and A failing, the view becomes the
        // committed map with only B applied.
        m_view = m_committed;
        for (const auto& pending : m_pending) {
            pending.second.applyTo(m_view);
        }
        throw;
    }
    // The committed map changes only after a successful commit.
    change.applyTo(m_committed);
    forgetPending(id);
}

void Box::forgetPending(std::uint64_t id)
{
    const auto found
        = std::find_if(m_pending.begin(), m_pending.end(), [id](const auto& pending) { return pending.first == id; });
    if (found != m_pending.end()) {
        m_pending.erase(found);
    }
}

} // namespace tesku

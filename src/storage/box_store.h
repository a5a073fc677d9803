#pragma once

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>

namespace tesku {

/// One write to a box: put or remove one key, or replace every entry at once.
struct BoxChange {
    enum class Kind { put, remove, replaceAll };
    using Contents = std::map<QString, QString>;

    Kind kind;
    QString key;
    QString value;
    Contents contents;

    [[nodiscard]] static BoxChange put(QString key, QString value);
    [[nodiscard]] static BoxChange remove(QString key);
    [[nodiscard]] static BoxChange replaceAll(Contents contents);

    void applyTo(Contents& target) const;
};

/// A named box of string values: reads come at once from an in-memory view, writes are
/// committed by the store behind it.
///
/// A write changes the view at once, so the next read sees it; its task completes only when
/// the change is durable. A write that fails takes its change back out of the view (later
/// writes still waiting stay in it) and its task throws Error. A box keeps itself alive until
/// its pending writes are done, so it is always held by a shared_ptr.
class Box : public std::enable_shared_from_this<Box> {
public:
    using Contents = BoxChange::Contents;

    virtual ~Box() = default;
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    [[nodiscard]] const QString& name() const noexcept { return m_name; }

    /// The value under `key`, or std::nullopt.
    [[nodiscard]] std::optional<QString> get(const QString& key) const;

    /// Every key, in ascending text order ("node_10" before "node_2").
    [[nodiscard]] QStringList keys() const;

    [[nodiscard]] QCoro::Task<void> put(QString key, QString value);
    /// Removing an absent key is no error.
    [[nodiscard]] QCoro::Task<void> remove(QString key);
    [[nodiscard]] QCoro::Task<void> clear();
    /// Replaces every entry in one commit: after a crash the box holds either the old or the
    /// new entries, never a mix.
    [[nodiscard]] QCoro::Task<void> replaceAll(Contents contents);

protected:
    Box(QString name, Contents committed);

    /// Makes `change` durable. Changes are handed over in the order they were made and must be
    /// committed in that order. Throws Error when the change could not be committed.
    [[nodiscard]] virtual QCoro::Task<void> commit(BoxChange change) = 0;

private:
    QCoro::Task<void> write(BoxChange change);
    void forgetPending(std::uint64_t id);

    QString m_name;
    Contents m_committed;
    Contents m_view;
    std::deque<std::pair<std::uint64_t, BoxChange>> m_pending;
    std::uint64_t m_nextChangeId = 0;
};

/// Where named boxes live. Opening a box loads its view.
class BoxStore {
public:
    virtual ~BoxStore() = default;

    /// Opens the box `name`, creating it empty when it does not exist. Throws Error when the
    /// store cannot be read.
    [[nodiscard]] virtual QCoro::Task<std::shared_ptr<Box>> openBox(QString name) = 0;
};

} // namespace tesku

/*
 * Gives tests a BoxStore whose boxes live in one shared map of contents per name, plus a shared
 * flag that makes commits throw. A box opened under a name starts from that name's committed
 * contents and writes its changes back into the same entry, so committed() shows what a reopened
 * store would find.
 */
#include "in_memory_box_store.h"

#include "core/error.h"

namespace tesku::testing {

namespace {

/// A box whose commits land in the store's map.
class InMemoryBox final : public Box {
public:
    // The box is seeded from the map entry, which operator[] creates empty for a new name; the map
    // and flag are shared, so a later setFailing reaches boxes already open.
    InMemoryBox(QString name, std::shared_ptr<std::map<QString, Box::Contents>> boxes, std::shared_ptr<bool> failing)
        : Box(name, (*boxes)[name])
        , m_boxes(std::move(boxes))
        , m_failing(std::move(failing))
    {
    }

protected:
    QCoro::Task<void> commit(BoxChange change) override
    {
        if (*m_failing) {
            throw Error("The box store could not commit");
        }
        // The entry is looked up by name at commit time, and a change is applied only when the
        // flag is off.
        change.applyTo((*m_boxes)[name()]);
        co_return;
    }

private:
    std::shared_ptr<std::map<QString, Box::Contents>> m_boxes;
    std::shared_ptr<bool> m_failing;
};

} // namespace

QCoro::Task<std::shared_ptr<Box>> InMemoryBoxStore::openBox(QString name)
{
    co_return std::make_shared<InMemoryBox>(std::move(name), m_boxes, m_failing);
}

Box::Contents InMemoryBoxStore::committed(const QString& name) const
{
    const auto found = m_boxes->find(name);
    // An unknown name gives empty contents without adding an entry to the map.
    return found == m_boxes->end() ? Box::Contents {} : found->second;
}

} // namespace tesku::testing

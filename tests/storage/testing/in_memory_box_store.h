#pragma once

#include "storage/box_store.h"

#include <map>
#include <memory>

namespace tesku::testing {

/// Boxes in memory, for tests of the layers above storage (and of Box itself). Commits happen
/// at once, or fail when told to.
class InMemoryBoxStore final : public BoxStore {
public:
    [[nodiscard]] QCoro::Task<std::shared_ptr<Box>> openBox(QString name) override;

    /// Makes every later commit fail with Error, as a full disk does.
    void setFailing(bool failing) noexcept { *m_failing = failing; }
    /// The committed entries of the box `name`, as the next run would find them.
    [[nodiscard]] Box::Contents committed(const QString& name) const;

private:
    std::shared_ptr<std::map<QString, Box::Contents>> m_boxes = std::make_shared<std::map<QString, Box::Contents>>();
    std::shared_ptr<bool> m_failing = std::make_shared<bool>(false);
};

} // namespace tesku::testing

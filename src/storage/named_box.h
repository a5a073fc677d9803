#pragma once

#include "storage/box_store.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

namespace tesku {

/// One box of a store, by name: opened once, then reached by the repository that keeps it.
class NamedBox {
public:
    NamedBox(std::shared_ptr<BoxStore> store, QString name);

    [[nodiscard]] const QString& name() const noexcept { return m_name; }

    /// Opens the box; must complete before get().
    [[nodiscard]] QCoro::Task<void> open();
    /// The open box. Throws Error before open() has completed.
    [[nodiscard]] Box& get() const;

private:
    std::shared_ptr<BoxStore> m_store;
    QString m_name;
    std::shared_ptr<Box> m_box;
};

} // namespace tesku

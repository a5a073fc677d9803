/*
 * Holds a store and a box name; open asks the store for that box and keeps it, and get refuses to
 * hand it out until then.
 */
#include "storage/named_box.h"

#include "core/error.h"

namespace tesku {

NamedBox::NamedBox(std::shared_ptr<BoxStore> store, QString name)
    : m_store(std::move(store))
    , m_name(std::move(name))
{
}

QCoro::Task<void> NamedBox::open()
{
    m_box = co_await m_store->openBox(m_name);
}

Box& NamedBox::get() const
{
    if (!m_box) {
        throw Error("The box \"" + m_name.toStdString() + "\" is not open yet");
    }
    return *m_box;
}

} // namespace tesku

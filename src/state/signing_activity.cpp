/*
 * Counts the running signed operations of each address and hands out move-only guards whose end
 * lowers the count. changed is emitted only when an address goes from zero running operations to
 * one, or back to zero.
 */
#include "state/signing_activity.h"

#include <utility>

namespace tesku {

SigningActivity::Guard::Guard(SigningActivity& activity, QString address)
    : m_activity(&activity)
    , m_address(std::move(address))
{
}

// The moved-from guard is left without an activity, so its destructor ends nothing.
SigningActivity::Guard::Guard(Guard&& other) noexcept
    : m_activity(std::exchange(other.m_activity, nullptr))
    , m_address(std::move(other.m_address))
{
}

SigningActivity::Guard& SigningActivity::Guard::operator=(Guard&& other) noexcept
{
    if (this != &other) {
        release();
        m_activity = std::exchange(other.m_activity, nullptr);
        m_address = std::move(other.m_address);
    }
    return *this;
}

SigningActivity::Guard::~Guard()
{
    release();
}

void SigningActivity::Guard::release() noexcept
{
    // Cleared before the activity hears of it, so a watcher that ends this guard again
    // meanwhile cannot count it twice.
    const QPointer<SigningActivity> activity = std::exchange(m_activity, nullptr);
    if (activity) {
        activity->end(m_address);
    }
}

SigningActivity::Guard SigningActivity::begin(const QString& address)
{
    // Example: two sends from one address raise the count to 1 then 2, emitting only for the
    // first; ending them takes it to 1 silently, then to 0, which erases the entry and emits.
    const int running = ++m_running[address];
    if (running == 1) {
        Q_EMIT changed();
    }
    return { *this, address };
}

bool SigningActivity::isSigning(const QString& address) const
{
    return m_running.contains(address);
}

void SigningActivity::end(const QString& address)
{
    const auto found = m_running.find(address);
    if (found == m_running.end()) {
        return;
    }
    if (--found->second == 0) {
        m_running.erase(found);
        Q_EMIT changed();
    }
}

} // namespace tesku

/*
 * Completes a PageResult at most once. The value goes into the shared state and the waiting
 * coroutine, if any, is resumed later from the event loop.
 */
#include "ui/nav/page_result.h"

#include <QTimer>

namespace tesku {

PageResult::PageResult()
    : m_state(std::make_shared<State>())
{
}

void PageResult::complete(QVariant result) const
{
    // A second completion is dropped, so the first result wins.
    if (m_state->result) {
        return;
    }
    m_state->result = std::move(result);
    // With no waiter yet, a later co_await finds the result through await_ready and does not
    // suspend.
    if (m_state->waiter) {
        QTimer::singleShot(0, [waiter = m_state->waiter] { waiter.resume(); });
    }
}

} // namespace tesku

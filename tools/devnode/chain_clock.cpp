/*
 * Chain time: the wall clock in Unix seconds plus the total of all advance calls.
 */
#include "chain_clock.h"

#include <QDateTime>

namespace tesku::devnode {

std::int64_t ChainClock::nowSeconds() const
{
    return QDateTime::currentSecsSinceEpoch() + m_advancedSeconds;
}

void ChainClock::advance(std::int64_t seconds)
{
    m_advancedSeconds += seconds;
}

} // namespace tesku::devnode

#pragma once

#include <cstdint>

namespace tesku::devnode {

/// The time the chain stamps its blocks with: the wall clock, moved forward by as much as a
/// test asked, so that jail times, voting periods and the like pass without waiting.
class ChainClock {
public:
    [[nodiscard]] std::int64_t nowSeconds() const;

    /// Moves the chain's time forward by `seconds` (not negative) from now on.
    void advance(std::int64_t seconds);

private:
    std::int64_t m_advancedSeconds = 0;
};

} // namespace tesku::devnode

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesku::testing {

/// Records every secret buffer released while it lives (SecretBytes' wipe observer): its size
/// and whether it held only zeros by then. One at a time; releases on any thread count.
class WipeRecorder {
public:
    struct Release {
        std::size_t size;
        bool wiped;
    };

    WipeRecorder();
    ~WipeRecorder();
    WipeRecorder(const WipeRecorder&) = delete;
    WipeRecorder& operator=(const WipeRecorder&) = delete;
    WipeRecorder(WipeRecorder&&) = delete;
    WipeRecorder& operator=(WipeRecorder&&) = delete;

    [[nodiscard]] std::vector<Release> releases() const;
    [[nodiscard]] std::size_t releasedOfSize(std::size_t size) const;
    /// True when every buffer released so far was zero (also when there was none).
    [[nodiscard]] bool allWiped() const;
};

} // namespace tesku::testing

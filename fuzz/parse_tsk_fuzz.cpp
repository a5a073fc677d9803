// parseTsk reads whatever a user types into an amount field.
#include "core/amount.h"
#include "core/error.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Amount fields are short; very long digit runs only measure big-integer speed.
    if (size > 256) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tesku::Amount amount;
    try {
        amount = tesku::parseTsk(text);
    } catch (const tesku::FormatError&) {
        return 0;
    }
    // Formatting shortens but never grows an amount, and formatted text reads back to itself.
    const std::string shown = tesku::formatTsk(amount);
    const tesku::Amount reread = tesku::parseTsk(shown);
    if (abs(reread) > abs(amount) || tesku::formatTsk(reread) != shown) {
        std::abort();
    }
    if (tesku::parseTsk(tesku::formatNtesku(amount)) != amount * tesku::denomMultiplier) {
        std::abort();
    }
    return 0;
}

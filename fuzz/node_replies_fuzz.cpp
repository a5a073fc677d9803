// Every reply a node sends is outside input: readers may refuse it, never crash or hang on it.
#include "core/error.h"
#include "model/node_replies.h"

#include <cstdint>
#include <string_view>

namespace {

// Runs one reader and drops its result. Only tesku::Error is swallowed, so any other exception
// escapes to the fuzzer.
template <typename Read> void readIgnoringRefusal(Read read)
{
    try {
        static_cast<void>(read());
    } catch (const tesku::Error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tesku::NodeReplies;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    // The same body goes to every reader in turn, and each must read it or refuse it with an
    // Error.
    readIgnoringRefusal([&] { return NodeReplies::nodeStatus(body); });
    readIgnoringRefusal([&] { return NodeReplies::accountInfo(body); });
    readIgnoringRefusal([&] { return NodeReplies::spendableBalance(body); });
    readIgnoringRefusal([&] { return NodeReplies::vesting(body); });
    readIgnoringRefusal([&] { return NodeReplies::broadcastResult(body); });
    // The hash argument is fixed, so only the body varies for this reader.
    readIgnoringRefusal([&] { return NodeReplies::txByHash(body, QStringLiteral("H")); });
    readIgnoringRefusal([&] { return NodeReplies::proposals(body); });
    readIgnoringRefusal([&] { return NodeReplies::proposal(body); });
    readIgnoringRefusal([&] { return NodeReplies::validatorInfo(body); });
    readIgnoringRefusal([&] { return NodeReplies::collateral(body); });
    readIgnoringRefusal([&] { return NodeReplies::unbondingCollateral(body); });
    readIgnoringRefusal([&] { return NodeReplies::participantHosts(body); });
    return 0;
}

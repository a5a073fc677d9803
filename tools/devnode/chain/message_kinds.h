#pragma once

#include "chain/message_kind.h"

#include <memory>

namespace tesku::devnode {

// The message kinds the chain executes, one per module file.
[[nodiscard]] std::unique_ptr<MessageKind> makeBankSend();
[[nodiscard]] std::unique_ptr<MessageKind> makeGovVote();
[[nodiscard]] std::unique_ptr<MessageKind> makeSlashingUnjail();
[[nodiscard]] std::unique_ptr<MessageKind> makeAuthzGrant();
[[nodiscard]] std::unique_ptr<MessageKind> makeCollateralDeposit();
[[nodiscard]] std::unique_ptr<MessageKind> makeCollateralWithdraw();

} // namespace tesku::devnode

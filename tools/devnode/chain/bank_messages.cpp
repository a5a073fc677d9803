/*
 * Implements the bank send message: the sender signs it, and its JSON form lists each coin.
 * Applying it checks both addresses and the coins and refuses module-account recipients other than
 * governance's. It then debits the summed amount from the sender, credits it to the recipient and
 * appends transfer events. Every check runs before the first balance changes.
 */
#include "chain/message_checks.h"
#include "chain/message_kinds.h"
#include "chain/tx_error.h"

namespace tesku::devnode {

namespace {

/// cosmos.bank MsgSend: moves coins between accounts; module accounts other than governance's
/// may not receive. The recipient and the coins are checked by the message server, in the block.
class BankSend final : public TypedMessageKind<wire::MsgSend> {
public:
    [[nodiscard]] std::string_view typeUrl() const override { return "/cosmos.bank.v1beta1.MsgSend"; }

protected:
    [[nodiscard]] std::string signerOf(const wire::MsgSend& message) const override
    {
        return MessageChecks::requireAccount(message.from_address(), "from");
    }

    [[nodiscard]] Json fields(const wire::MsgSend& message) const override
    {
        Json coins = Json::array();
        for (const auto& coin : message.amount()) {
            coins.push_back(Json { { "denom", coin.denom() }, { "amount", coin.amount() } });
        }
        return Json { { "from_address", message.from_address() }, { "to_address", message.to_address() },
            { "amount", std::move(coins) } };
    }

    void apply(const wire::MsgSend& message, ExecContext& context) const override
    {
        const std::string from = MessageChecks::requireAccount(message.from_address(), "from");
        const std::string to = MessageChecks::requireAccount(message.to_address(), "to");
        MessageChecks::requirePositiveCoins(message.amount());
        if (const Account* recipient = context.ledger.knownAccount(to);
            recipient != nullptr && recipient->kind == AccountKind::module && recipient->moduleName != "gov") {
            throw TxError::sdk(
                sdkcode::unauthorized, message.to_address() + " is not allowed to receive funds: unauthorized");
        }
        // Every coin's denomination is checked before any spending, so a send that includes a
        // foreign denomination moves nothing.
        for (const auto& coin : message.amount()) {
            if (coin.denom() != MessageChecks::denom) {
                throw TxError::sdk(sdkcode::insufficientFunds,
                    "0" + coin.denom() + " is smaller than " + coin.amount() + coin.denom() + ": insufficient funds");
            }
        }
        // Coins of the same denomination are summed, so coins of 5 and 7 are debited as 12 in a
        // single spend.
        Amount total = 0;
        for (const auto& coin : message.amount()) {
            total += MessageChecks::amountOf(coin);
        }
        MessageChecks::spend(context.ledger, from, total);
        // The recipient's entry is reached through touchAccount and receives the full total.
        context.ledger.touchAccount(to).balance += total;
        appendTransferEvents(context.events, from, to, MessageChecks::coinsText(message.amount()));
    }
};

} // namespace

std::unique_ptr<MessageKind> makeBankSend()
{
    return std::make_unique<BankSend>();
}

} // namespace tesku::devnode

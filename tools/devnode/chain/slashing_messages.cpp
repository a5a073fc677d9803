/*
 * Executes the unjail message: it resolves the signer from the operator address and clears the
 * validator's jailed flag in the ledger. Before that it checks, in this order, that the validator
 * exists, that it is jailed, and that its jail time has passed. Each failed check throws TxError,
 * and on success one "message" event is added.
 */
#include "chain/addresses.h"
#include "chain/message_checks.h"
#include "chain/message_kinds.h"
#include "chain/tx_error.h"

namespace tesku::devnode {

namespace {

/// cosmos.slashing MsgUnjail: returns a jailed validator to the set; signed by the account
/// behind the operator address.
class SlashingUnjail final : public TypedMessageKind<wire::MsgUnjail> {
public:
    [[nodiscard]] std::string_view typeUrl() const override { return "/cosmos.slashing.v1beta1.MsgUnjail"; }

protected:
    [[nodiscard]] std::string signerOf(const wire::MsgUnjail& message) const override
    {
        // The signer is derived from the validator address and must be a valid operator address;
        // requireValoper refuses anything else.
        return MessageChecks::requireValoper(message.validator_addr(), "validator input");
    }

    [[nodiscard]] Json fields(const wire::MsgUnjail& message) const override
    {
        return Json { { "validator_addr", message.validator_addr() } };
    }

    void apply(const wire::MsgUnjail& message, ExecContext& context) const override
    {
        // Rebuilding the address from its id puts it in the key form used by the ledger maps, so
        // an address that decodes to the same id is found under one key.
        const std::string operatorAddress = Addresses::valoper(*Addresses::valoperId(message.validator_addr()));
        const auto found = context.ledger.validators.find(operatorAddress);
        if (found == context.ledger.validators.end()) {
            // The slashing keeper passes on the staking keeper's own error for a missing validator.
            throw TxError(3, "staking", "validator does not exist");
        }
        if (!found->second.jailed) {
            throw TxError(5, "slashing", "validator not jailed; cannot be unjailed");
        }
        const auto until = context.ledger.jailedUntil.find(operatorAddress);
        // A validator with no jailedUntil entry can be unjailed at once. With an entry, block time
        // 99 against an end of 100 fails, while 100 passes, because the comparison is strict.
        if (until != context.ledger.jailedUntil.end() && context.blockSeconds < until->second) {
            throw TxError(4, "slashing", "validator still jailed; cannot be unjailed");
        }
        // Only the flag changes; the jailedUntil entry is left in place.
        found->second.jailed = false;
        context.events.push_back(makeEvent("message", { { "module", "slashing" }, { "sender", operatorAddress } }));
    }
};

} // namespace

std::unique_ptr<MessageKind> makeSlashingUnjail()
{
    return std::make_unique<SlashingUnjail>();
}

} // namespace tesku::devnode

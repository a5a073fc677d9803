/*
 * Defines the two collateral message kinds on a shared template that validates, names the signer
 * and echoes the fields of a participant-plus-coin message. Deposit moves the amount from the
 * spendable balance into the ledger's collateral map. Withdraw moves it from collateral into an
 * unbonding entry, which the end of a later block credits back to the balance. Each factory hands
 * one new instance to its caller.
 */
#include "chain/addresses.h"
#include "chain/message_checks.h"
#include "chain/message_kinds.h"
#include "chain/tx_error.h"

namespace tesku::devnode {

namespace {

constexpr std::string_view collateralModule = "collateral";

/// The layout both collateral messages share: a participant and one coin of the chain's denomination.
template <typename Proto> class CollateralMessage : public TypedMessageKind<Proto> {
protected:
    void check(const Proto& message) const override
    {
        // Structural checks only: a valid account address and a coin in the chain's own
        // denomination. Balances are looked at only in apply.
        MessageChecks::requireAccount(message.participant(), "participant");
        MessageChecks::requireNativeCoin(message.amount());
    }

    [[nodiscard]] std::string signerOf(const Proto& message) const override
    {
        // The participant named in the message is the signer, so only the owner can move its own
        // collateral.
        return MessageChecks::requireAccount(message.participant(), "participant");
    }

    [[nodiscard]] Json fields(const Proto& message) const override
    {
        // Echoes the coin exactly as it arrived, as text, without normalising the amount.
        return Json { { "participant", message.participant() },
            { "amount", { { "denom", message.amount().denom() }, { "amount", message.amount().amount() } } } };
    }
};

/// inference.collateral MsgDepositCollateral: moves coins from the balance into collateral.
class CollateralDeposit final : public CollateralMessage<wire::MsgDepositCollateral> {
public:
    [[nodiscard]] std::string_view typeUrl() const override { return "/inference.collateral.MsgDepositCollateral"; }

protected:
    void apply(const wire::MsgDepositCollateral& message, ExecContext& context) const override
    {
        const std::string participant = MessageChecks::requireAccount(message.participant(), "participant");
        const Amount amount = MessageChecks::amountOf(message.amount());
        // The balance is debited before collateral is credited. If spend throws, the collateral
        // line is never reached.
        MessageChecks::spend(context.ledger, participant, amount);
        context.ledger.collateral[participant] += amount;
        const std::string coin = coinText(amount, MessageChecks::denom);
        // The coins are reported as moving to the collateral module's account, followed by the
        // module's own deposit_collateral event.
        appendTransferEvents(context.events, participant, Addresses::moduleAccount(collateralModule), coin);
        context.events.push_back(
            makeEvent("deposit_collateral", { { "participant", participant }, { "amount", coin } }));
    }
};

/// inference.collateral MsgWithdrawCollateral: takes coins out of collateral into an unbonding
/// entry that completes some epochs later.
class CollateralWithdraw final : public CollateralMessage<wire::MsgWithdrawCollateral> {
public:
    [[nodiscard]] std::string_view typeUrl() const override { return "/inference.collateral.MsgWithdrawCollateral"; }

protected:
    void apply(const wire::MsgWithdrawCollateral& message, ExecContext& context) const override
    {
        const std::string participant = MessageChecks::requireAccount(message.participant(), "participant");
        const Amount amount = MessageChecks::amountOf(message.amount());
        // Taken by reference so that the subtraction below changes the stored value in place.
        Amount& collateral = context.ledger.collateral[participant];
        if (collateral < amount) {
            throw TxError(3, std::string(collateralModule),
                "insufficient collateral: " + coinText(collateral, MessageChecks::denom) + " < "
                    + coinText(amount, MessageChecks::denom));
        }
        collateral -= amount;
        // The entry is removed at zero, so the collateral map holds no zero balances.
        if (collateral == 0) {
            context.ledger.collateral.erase(participant);
        }
        // With currentEpoch 7 and unbondingEpochs 2, the completion epoch is 9. EndBlocker pays
        // the entry out once currentEpoch reaches 9. No transfer events are emitted here, because
        // the coins reach the balance only then.
        const std::uint64_t completion = context.ledger.currentEpoch + context.ledger.unbondingEpochs;
        context.ledger.unbonding[participant].push_back({ amount, completion });
        context.events.push_back(makeEvent("withdraw_collateral",
            { { "participant", participant }, { "amount", coinText(amount, MessageChecks::denom) },
                { "completion_epoch", std::to_string(completion) } }));
    }
};

} // namespace

std::unique_ptr<MessageKind> makeCollateralDeposit()
{
    return std::make_unique<CollateralDeposit>();
}

std::unique_ptr<MessageKind> makeCollateralWithdraw()
{
    return std::make_unique<CollateralWithdraw>();
}

} // namespace tesku::devnode

/*
 * Holds the message kinds this node executes and answers two questions about a type URL. The
 * constructor builds one instance of each kind from its factory and keeps ownership of it for the
 * registry's lifetime. find returns a kind that can parse and execute a message. routes also
 * accepts a fixed list of types that the chain routes but this node never executes. A type URL
 * that routes accepts but find rejects can still be named, for example in an authorization, yet
 * cannot run as a message here.
 */
#include "chain/message_registry.h"

#include "chain/message_kinds.h"

#include <algorithm>
#include <array>

namespace tesku::devnode {

namespace {

// The chain's messages this node does not execute: a grant may still authorize them, and a
// proposal may carry them.
constexpr auto unexecutedTypes = std::to_array<std::string_view>({
    "/cosmos.auth.v1beta1.MsgUpdateParams",
    "/cosmos.authz.v1beta1.MsgExec",
    "/cosmos.authz.v1beta1.MsgRevoke",
    "/cosmos.bank.v1beta1.MsgMultiSend",
    "/cosmos.bank.v1beta1.MsgSetSendEnabled",
    "/cosmos.bank.v1beta1.MsgUpdateParams",
    "/cosmos.consensus.v1.MsgUpdateParams",
    "/cosmos.crisis.v1beta1.MsgVerifyInvariant",
    "/cosmos.distribution.v1beta1.MsgCommunityPoolSpend",
    "/cosmos.distribution.v1beta1.MsgDepositValidatorRewardsPool",
    "/cosmos.distribution.v1beta1.MsgFundCommunityPool",
    "/cosmos.distribution.v1beta1.MsgSetWithdrawAddress",
    "/cosmos.distribution.v1beta1.MsgUpdateParams",
    "/cosmos.distribution.v1beta1.MsgWithdrawDelegatorReward",
    "/cosmos.distribution.v1beta1.MsgWithdrawValidatorCommission",
    "/cosmos.evidence.v1beta1.MsgSubmitEvidence",
    "/cosmos.feegrant.v1beta1.MsgGrantAllowance",
    "/cosmos.feegrant.v1beta1.MsgPruneAllowances",
    "/cosmos.feegrant.v1beta1.MsgRevokeAllowance",
    "/cosmos.gov.v1.MsgCancelProposal",
    "/cosmos.gov.v1.MsgDeposit",
    "/cosmos.gov.v1.MsgExecLegacyContent",
    "/cosmos.gov.v1.MsgSubmitProposal",
    "/cosmos.gov.v1.MsgUpdateParams",
    "/cosmos.gov.v1.MsgVoteWeighted",
    "/cosmos.gov.v1beta1.MsgDeposit",
    "/cosmos.gov.v1beta1.MsgSubmitProposal",
    "/cosmos.gov.v1beta1.MsgVote",
    "/cosmos.gov.v1beta1.MsgVoteWeighted",
    "/cosmos.mint.v1beta1.MsgUpdateParams",
    "/cosmos.slashing.v1beta1.MsgUpdateParams",
    "/cosmos.staking.v1beta1.MsgBeginRedelegate",
    "/cosmos.staking.v1beta1.MsgCancelUnbondingDelegation",
    "/cosmos.staking.v1beta1.MsgCreateValidator",
    "/cosmos.staking.v1beta1.MsgDelegate",
    "/cosmos.staking.v1beta1.MsgEditValidator",
    "/cosmos.staking.v1beta1.MsgUndelegate",
    "/cosmos.staking.v1beta1.MsgUpdateParams",
    "/cosmos.upgrade.v1beta1.MsgCancelUpgrade",
    "/cosmos.upgrade.v1beta1.MsgSoftwareUpgrade",
    "/inference.bls.MsgRequestThresholdSignature",
    "/inference.bls.MsgSubmitDealerPart",
    "/inference.bls.MsgSubmitGroupKeyValidationSignature",
    "/inference.bls.MsgSubmitPartialSignature",
    "/inference.bls.MsgSubmitVerificationVector",
    "/inference.bls.MsgUpdateParams",
    "/inference.collateral.MsgUpdateParams",
    "/inference.inference.MsgAssignTrainingTask",
    "/inference.inference.MsgBridgeExchange",
    "/inference.inference.MsgClaimRewards",
    "/inference.inference.MsgClaimTrainingTaskForAssignment",
    "/inference.inference.MsgFinishInference",
    "/inference.inference.MsgInvalidateInference",
    "/inference.inference.MsgJoinTraining",
    "/inference.inference.MsgJoinTrainingStatus",
    "/inference.inference.MsgMLNodeWeightDistribution",
    "/inference.inference.MsgPoCV2StoreCommit",
    "/inference.inference.MsgRevalidateInference",
    "/inference.inference.MsgSetBarrier",
    "/inference.inference.MsgStartInference",
    "/inference.inference.MsgSubmitHardwareDiff",
    "/inference.inference.MsgSubmitNewUnfundedParticipant",
    "/inference.inference.MsgSubmitPocBatch",
    "/inference.inference.MsgSubmitPocValidation",
    "/inference.inference.MsgSubmitPocValidationsV2",
    "/inference.inference.MsgSubmitSeed",
    "/inference.inference.MsgSubmitTrainingKvRecord",
    "/inference.inference.MsgTrainingHeartbeat",
    "/inference.inference.MsgUpdateParams",
    "/inference.inference.MsgValidation",
    "/inference.streamvesting.MsgUpdateParams",
});

} // namespace

// Each kind is pushed once. The pointers that find hands out stay valid for as long as the
// registry lives, because the kinds are heap objects owned through unique_ptr.
MessageRegistry::MessageRegistry()
{
    // If two kinds ever report the same type URL, find returns whichever was pushed first, so the
    // order of these calls decides which one runs.
    m_kinds.push_back(makeBankSend());
    m_kinds.push_back(makeGovVote());
    m_kinds.push_back(makeSlashingUnjail());
    m_kinds.push_back(makeAuthzGrant());
    m_kinds.push_back(makeCollateralDeposit());
    m_kinds.push_back(makeCollateralWithdraw());
}

// Linear scan comparing each kind's typeUrl with the argument exactly, case and leading slash
// included. It returns a borrowed pointer, or nullptr when no executed kind matches.
const MessageKind* MessageRegistry::find(std::string_view typeUrl) const
{
    for (const auto& kind : m_kinds) {
        if (kind->typeUrl() == typeUrl) {
            return kind.get();
        }
    }
    return nullptr;
}

// True for an executed kind or any entry of the unexecuted list. The list is searched with
// std::find, so the order of its entries has no effect, and an empty or unknown URL yields false.
bool MessageRegistry::routes(std::string_view typeUrl) const
{
    return find(typeUrl) != nullptr
        || std::find(unexecutedTypes.begin(), unexecutedTypes.end(), typeUrl) != unexecutedTypes.end();
}

} // namespace tesku::devnode

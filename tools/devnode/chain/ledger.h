#pragma once

#include "chain/amount.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesku::devnode {

/// How the chain stores an account, which decides the shape of its JSON.
enum class AccountKind { base, module, vesting };

/// One account: auth fields plus the bank and vesting amounts of the address.
struct Account {
    std::string address;
    AccountKind kind = AccountKind::base;
    /// False for an address that holds coins but that the auth module has never recorded;
    /// the chain then answers 404 for it and refuses its transactions.
    bool known = true;
    std::uint64_t number = 0;
    std::uint64_t sequence = 0;
    Amount balance = 0;
    Amount vesting = 0;
    std::vector<std::uint8_t> publicKey;
    std::string moduleName;
    std::vector<std::string> permissions;
    std::string vestingStartTime;
    std::string vestingEndTime;
};

/// A validator as the staking module lists it.
struct Validator {
    std::string operatorAddress;
    std::string moniker;
    bool jailed = false;
    Amount tokens = 0;
};

/// Vote totals per option, in voting power.
struct Tally {
    Amount yes = 0;
    Amount abstain = 0;
    Amount no = 0;
    Amount noWithVeto = 0;
};

/// The proposal statuses the node's governance moves through, as the chain names them.
namespace proposalstatus {
inline constexpr std::string_view depositPeriod = "PROPOSAL_STATUS_DEPOSIT_PERIOD";
inline constexpr std::string_view votingPeriod = "PROPOSAL_STATUS_VOTING_PERIOD";
inline constexpr std::string_view passed = "PROPOSAL_STATUS_PASSED";
inline constexpr std::string_view rejected = "PROPOSAL_STATUS_REJECTED";
} // namespace proposalstatus

/// A governance proposal with the votes cast on it.
struct Proposal {
    std::uint64_t id = 0;
    std::string title;
    std::string summary;
    std::string status;
    std::string proposer;
    std::string submitTime;
    std::string votingStartTime;
    std::string votingEndTime;
    std::string messageType;
    /// The counts the votes have moved so far.
    Tally tally;
    /// Zeros until the voting period ends, then the counts it ended with.
    Tally finalTally;
    /// Voter address → (option number, weight), so that a second vote replaces the first.
    std::map<std::string, std::pair<std::int32_t, Amount>> votes;
};

/// The governance parameters that decide a proposal, as shares scaled by 10^18 the way the
/// chain's decimals are: 334000000000000000 is 0.334.
struct GovParams {
    Amount quorum { "334000000000000000" };
    Amount threshold { "500000000000000000" };
    Amount vetoThreshold { "334000000000000000" };
};

/// Collateral on its way back to a participant.
struct UnbondingEntry {
    Amount amount = 0;
    std::uint64_t completionEpoch = 0;
};

/// An authorization given by one account to another.
struct AuthzGrant {
    std::string granter;
    std::string grantee;
    std::string msgTypeUrl;
    std::string expiration;
};

/// Everything the chain's transactions read and change. A plain value: a transaction runs on
/// a copy that replaces the original only when every message succeeded.
struct Ledger {
    std::map<std::string, Account> accounts;
    std::map<std::string, Validator> validators;
    std::map<std::uint64_t, Proposal> proposals;
    GovParams govParams;
    std::map<std::string, Amount> collateral;
    std::map<std::string, std::vector<UnbondingEntry>> unbonding;
    std::vector<AuthzGrant> grants;
    /// Operator address → seconds since the epoch before which the slashing module refuses to
    /// unjail that validator; a validator without an entry may be unjailed at once.
    std::map<std::string, std::int64_t> jailedUntil;
    std::uint64_t nextAccountNumber = 0;
    std::uint64_t currentEpoch = 0;
    std::uint64_t unbondingEpochs = 1;

    /// The account the auth module knows at `address`, or null.
    [[nodiscard]] const Account* knownAccount(const std::string& address) const;
    [[nodiscard]] Account* knownAccount(const std::string& address);

    /// The bank balance of an address, known or not.
    [[nodiscard]] Amount balanceOf(const std::string& address) const;

    /// The entry of `address`, created as the bank module does when coins first arrive: a
    /// base account with the next account number.
    Account& touchAccount(const std::string& address);
};

} // namespace tesku::devnode

#pragma once

#include <QString>

namespace tesku {

/// The paths of the node's REST interface; each begins with "/" and is appended to a base URL.
class ApiEndpoints {
public:
    ApiEndpoints() = delete;

    [[nodiscard]] static QString account(const QString& address);
    [[nodiscard]] static QString spendableBalances(const QString& address);
    [[nodiscard]] static QString totalVesting(const QString& address);
    [[nodiscard]] static QString collateral(const QString& address);
    [[nodiscard]] static QString unbondingCollateral(const QString& address);
    [[nodiscard]] static QString proposals(int status);
    [[nodiscard]] static QString proposal(const QString& id);
    /// The current counts of a proposal; the chain tallies the votes cast so far.
    [[nodiscard]] static QString tally(const QString& proposalId);
    [[nodiscard]] static QString validator(const QString& operatorAddress);
    /// Broadcasting, the lookup by hash and the searches share this path.
    [[nodiscard]] static QString transactions();
    [[nodiscard]] static QString nodeStatus();
    [[nodiscard]] static QString participants();
};

} // namespace tesku

/*
 * Builds the paths the node client requests, each by appending its argument, as given, to a fixed
 * prefix. Only proposals adds a query string, and tally is built on top of proposal. A single
 * path, transactions, serves broadcasting, the lookup by hash and the searches.
 */
#include "chain/api_endpoints.h"

#include "model/node_replies.h"

namespace tesku {

QString ApiEndpoints::account(const QString& address)
{
    // An empty address gives the bare prefix ending in "/".
    return QStringLiteral("/cosmos/auth/v1beta1/accounts/") + address;
}

QString ApiEndpoints::spendableBalances(const QString& address)
{
    return QStringLiteral("/cosmos/bank/v1beta1/spendable_balances/") + address;
}

QString ApiEndpoints::totalVesting(const QString& address)
{
    return QStringLiteral("/brellwick/inference/streamvesting/total_vesting/") + address;
}

QString ApiEndpoints::collateral(const QString& address)
{
    return QStringLiteral("/brellwick/inference/collateral/collateral/") + address;
}

QString ApiEndpoints::unbondingCollateral(const QString& address)
{
    return QStringLiteral("/brellwick/inference/collateral/unbonding/") + address;
}

QString ApiEndpoints::proposals(int status)
{
    // The reverse flag asks for newest first, and the limit is at most maxPageItems per request.
    // For example, proposals(2) gives the path with "proposal_status=2", then the limit taken from
    // maxPageItems.
    return QStringLiteral("/cosmos/gov/v1/proposals?proposal_status=%1&pagination.limit=%2&pagination.reverse=true")
        .arg(status)
        .arg(maxPageItems);
}

QString ApiEndpoints::proposal(const QString& id)
{
    return QStringLiteral("/cosmos/gov/v1/proposals/") + id;
}

QString ApiEndpoints::tally(const QString& proposalId)
{
    // For example, tally("7") gives "/cosmos/gov/v1/proposals/7/tally".
    return proposal(proposalId) + QStringLiteral("/tally");
}

QString ApiEndpoints::validator(const QString& operatorAddress)
{
    return QStringLiteral("/cosmos/staking/v1beta1/validators/") + operatorAddress;
}

QString ApiEndpoints::transactions()
{
    // This one path has no argument; the callers tell its uses apart.
    return QStringLiteral("/cosmos/tx/v1beta1/txs");
}

QString ApiEndpoints::nodeStatus()
{
    return QStringLiteral("/status");
}

QString ApiEndpoints::participants()
{
    return QStringLiteral("/v1/epochs/current/participants");
}

} // namespace tesku

#pragma once

#include "chain/chain.h"
#include "http/fault_settings.h"
#include "http/http_message.h"

namespace tesku::devnode {

/// The chain's REST and RPC interfaces over one chain, in the direct layout and the proxy
/// layout ("/chain-api/…", "/chain-rpc/status") at once, plus the participants list and the
/// devnet's placeholder web pages.
class RestApi {
public:
    explicit RestApi(Chain& chain);

    [[nodiscard]] HttpResponse handle(const HttpRequest& request, const FaultSettings& faults);

private:
    [[nodiscard]] HttpResponse route(const HttpRequest& request, const QString& path);
    [[nodiscard]] HttpResponse status(const FaultSettings& faults) const;
    [[nodiscard]] HttpResponse participants() const;
    [[nodiscard]] HttpResponse account(const QString& address) const;
    [[nodiscard]] HttpResponse spendableBalances(const QString& address) const;
    [[nodiscard]] HttpResponse totalVesting(const QString& address) const;
    [[nodiscard]] HttpResponse collateral(const QString& address) const;
    [[nodiscard]] HttpResponse unbonding(const QString& address) const;
    [[nodiscard]] HttpResponse proposals(const QUrlQuery& query) const;
    [[nodiscard]] HttpResponse proposal(const QString& id) const;
    [[nodiscard]] HttpResponse tally(const QString& proposalId) const;
    /// The proposal `id` names, or nothing with the reply the chain gives instead (400 for an
    /// id that is no number, 404 for an unknown one) in `error`.
    [[nodiscard]] const Proposal* findProposal(const QString& id, HttpResponse& error) const;
    [[nodiscard]] HttpResponse validator(const QString& address) const;
    /// The authorizations `address` has given, as the authz module lists them by granter.
    [[nodiscard]] HttpResponse granterGrants(const QString& address) const;
    [[nodiscard]] HttpResponse txByHash(const QString& hash) const;
    [[nodiscard]] HttpResponse searchTxs(const QUrlQuery& query) const;
    [[nodiscard]] HttpResponse broadcast(const QByteArray& body);

    Chain& m_chain;
};

} // namespace tesku::devnode

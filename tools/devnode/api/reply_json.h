#pragma once

#include "chain/chain_json.h"
#include "chain/ledger.h"
#include "http/http_message.h"

#include <string>

namespace tesku::devnode {

/// The JSON shapes of the chain's REST replies for ledger records, and the reply envelopes.
class ReplyJson {
public:
    ReplyJson() = delete;

    /// An account as the auth module shows it: flat for a base account, under "base_account"
    /// for a module account, under "base_vesting_account"."base_account" for a vesting account.
    [[nodiscard]] static Json account(const Account& account);
    [[nodiscard]] static Json validator(const Validator& validator);
    [[nodiscard]] static Json proposal(const Proposal& proposal);
    /// The four counts as the gov module writes a tally result.
    [[nodiscard]] static Json tally(const Tally& tally);

    /// A 200 reply with a JSON body.
    [[nodiscard]] static HttpResponse ok(const Json& body);
    /// An error as the REST gateway sends it: {"code": gRPC code, "message", "details": []}.
    [[nodiscard]] static HttpResponse error(int httpStatus, int grpcCode, const std::string& message);
    [[nodiscard]] static HttpResponse notFound(const std::string& message);
    [[nodiscard]] static HttpResponse badRequest(const std::string& message);
};

} // namespace tesku::devnode

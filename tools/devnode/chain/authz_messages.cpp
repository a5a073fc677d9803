/*
 * Implements the authz grant message for a generic authorization. Its signer is the granter, and
 * its JSON form rebuilds the authorization from the packed Any. Applying it checks the grant
 * against the ledger and the message registry, stores it in the ledger's grant list and emits a
 * typed grant event. makeAuthzGrant returns a new instance of this kind.
 */
#include "chain/chain_json.h"
#include "chain/message_checks.h"
#include "chain/message_kinds.h"
#include "chain/message_registry.h"
#include "chain/tx_error.h"

#include <algorithm>
#include <cctype>

namespace tesku::devnode {

namespace {

constexpr std::string_view genericAuthorizationUrl = "/cosmos.authz.v1beta1.GenericAuthorization";

/// The quoted form typed events give their values.
std::string quoted(const std::string& text)
{
    // Json's dump adds the quotes and escapes, so tesku1x becomes "tesku1x" with its quotes.
    return Json(text).dump();
}

/// The same address written in either case: the authz module compares them before decoding.
bool sameAddressText(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

/// cosmos.authz MsgGrant with a generic authorization: lets the grantee send one message type
/// for the granter until the expiration. Everything but the granter is checked by the message
/// server, in the block.
class GrantMessage final : public TypedMessageKind<wire::MsgGrant> {
public:
    [[nodiscard]] std::string_view typeUrl() const override { return "/cosmos.authz.v1beta1.MsgGrant"; }

    /// The message type a decoded grant authorizes (the decoder has resolved the Any already).
    static std::string authorizedType(const wire::MsgGrant& message)
    {
        wire::GenericAuthorization authorization;
        // Reads the packed Any's value as a GenericAuthorization and takes its msg field.
        authorization.ParseFromString(message.grant().authorization().value());
        return authorization.msg();
    }

protected:
    [[nodiscard]] std::string signerOf(const wire::MsgGrant& message) const override
    {
        return MessageChecks::requireAccount(message.granter(), "granter");
    }

    [[nodiscard]] Json fields(const wire::MsgGrant& message) const override
    {
        Json expiration = nullptr;
        if (message.grant().has_expiration()) {
            expiration = formatTimestamp(message.grant().expiration().seconds(), message.grant().expiration().nanos());
        }
        return Json { { "granter", message.granter() }, { "grantee", message.grantee() },
            { "grant",
                { { "authorization", { { "@type", genericAuthorizationUrl }, { "msg", authorizedType(message) } } },
                    { "expiration", std::move(expiration) } } } };
    }

    void apply(const wire::MsgGrant& message, ExecContext& context) const override
    {
        // The comparison runs on the raw text before decoding, so "tesku1x" and "TESKU1X" count as
        // the same address and fail with authz code 7.
        if (sameAddressText(message.granter(), message.grantee())) {
            throw TxError(7, "authz", "grantee and granter should be different");
        }
        const std::string grantee = MessageChecks::requireAccount(message.grantee(), "grantee");
        const std::string granter = MessageChecks::requireAccount(message.granter(), "granter");
        const auto& grant = message.grant();
        if (!grant.has_authorization()) {
            throw TxError::sdk(sdkcode::invalidType, "authorization is nil: invalid type");
        }
        // The grantee's account is touched before the type and expiration checks; if those checks
        // throw, Chain::execute discards the whole message ledger copy.
        context.ledger.touchAccount(grantee);
        const std::string msgType = authorizedType(message);
        // The authorized type must be one the registry routes; an unknown URL fails as an invalid
        // type.
        if (!context.registry.routes(msgType)) {
            throw TxError::sdk(sdkcode::invalidType, msgType + " doesn't exist.: invalid type");
        }
        // The comparison uses whole seconds, so an expiration equal to the block time is already
        // too late and nanoseconds are ignored.
        if (grant.has_expiration() && grant.expiration().seconds() <= context.blockSeconds) {
            throw TxError(3, "authz", "expiration time of authorization should be more than current time");
        }
        auto& grants = context.ledger.grants;
        // Replaces any grant with the same granter, grantee and message type, so at most one grant
        // exists for each such triple.
        std::erase_if(grants, [&](const AuthzGrant& existing) {
            return existing.granter == granter && existing.grantee == grantee && existing.msgTypeUrl == msgType;
        });
        // A grant without an expiration is stored with an empty expiration text.
        grants.push_back({ granter, grantee, msgType,
            grant.has_expiration() ? formatTimestamp(grant.expiration().seconds(), grant.expiration().nanos())
                                   : std::string() });
        context.events.push_back(makeEvent("cosmos.authz.v1beta1.EventGrant",
            { { "grantee", quoted(grantee) }, { "granter", quoted(granter) }, { "msg_type_url", quoted(msgType) } }));
    }
};

} // namespace

std::unique_ptr<MessageKind> makeAuthzGrant()
{
    return std::make_unique<GrantMessage>();
}

} // namespace tesku::devnode

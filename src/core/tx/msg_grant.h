#pragma once

#include "core/tx/tx_message.h"

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace tesku {

/// An authz grant that lets `grantee` send one message type on behalf of `granter` until
/// `expiration`, through a generic authorization.
class MsgGrant final : public TxMessage {
public:
    MsgGrant(std::string granter, std::string grantee, std::string msgTypeUrl,
        std::chrono::system_clock::time_point expiration);

    [[nodiscard]] std::string_view typeUrl() const override;
    [[nodiscard]] std::vector<std::uint8_t> encode() const override;

    [[nodiscard]] const std::string& granter() const noexcept { return m_granter; }
    [[nodiscard]] const std::string& grantee() const noexcept { return m_grantee; }
    [[nodiscard]] const std::string& msgTypeUrl() const noexcept { return m_msgTypeUrl; }
    [[nodiscard]] std::chrono::system_clock::time_point expiration() const noexcept { return m_expiration; }

private:
    std::string m_granter;
    std::string m_grantee;
    std::string m_msgTypeUrl;
    std::chrono::system_clock::time_point m_expiration;
};

/// Returns the protobuf bytes of a Timestamp of `instant`, in whole milliseconds: seconds
/// (field 1) always, nanoseconds (field 2) only when not zero.
[[nodiscard]] std::vector<std::uint8_t> encodeTimestamp(std::chrono::system_clock::time_point instant);

/// The message types an operational key needs to run a host's ML work, in grant order.
extern const std::array<std::string_view, 27> mlOpsMessageTypes;

/// How long the ML-operations grants last: 730 days ("2 years" on screen).
inline constexpr std::chrono::seconds mlOpsGrantValidity { 63'072'000 };

/// Returns one grant per ML-operations message type, in list order, all from `granter` to
/// `grantee` and expiring together `mlOpsGrantValidity` after `now`.
[[nodiscard]] std::vector<MsgGrant> buildMlOpsGrants(std::string_view grantee, std::string_view granter,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

} // namespace tesku

#pragma once

#include "core/tx/tx_message.h"

#include <string>

namespace tesku {

/// Asks the slashing module to release the host's jailed validator.
class MsgUnjail final : public TxMessage {
public:
    /// `validatorAddress` is the operator address ("teskuvaloper1…").
    explicit MsgUnjail(std::string validatorAddress);

    [[nodiscard]] std::string_view typeUrl() const override;
    [[nodiscard]] std::vector<std::uint8_t> encode() const override;

    [[nodiscard]] const std::string& validatorAddress() const noexcept { return m_validatorAddress; }

private:
    std::string m_validatorAddress;
};

} // namespace tesku

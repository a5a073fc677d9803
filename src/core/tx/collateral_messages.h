#pragma once

#include "core/tx/tx_message.h"

#include <string>

namespace tesku {

/// The shared body of the collateral module's deposit and withdrawal: a participant and a coin.
class CollateralMessage : public TxMessage {
public:
    [[nodiscard]] std::vector<std::uint8_t> encode() const final;

    [[nodiscard]] const std::string& participant() const noexcept { return m_participant; }
    [[nodiscard]] const std::string& amountNtesku() const noexcept { return m_amountNtesku; }

protected:
    CollateralMessage(std::string participant, std::string amountNtesku);

private:
    std::string m_participant;
    std::string m_amountNtesku;
};

/// Moves spendable funds of a host into the chain's collateral module.
class MsgDepositCollateral final : public CollateralMessage {
public:
    MsgDepositCollateral(std::string participant, std::string amountNtesku);
    [[nodiscard]] std::string_view typeUrl() const override;
};

/// Starts the unbonding of collateral back to the host's spendable funds.
class MsgWithdrawCollateral final : public CollateralMessage {
public:
    MsgWithdrawCollateral(std::string participant, std::string amountNtesku);
    [[nodiscard]] std::string_view typeUrl() const override;
};

} // namespace tesku

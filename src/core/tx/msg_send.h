#pragma once

#include "core/tx/tx_message.h"

#include <string>

namespace tesku {

/// A bank transfer of one coin from the wallet's account to another account.
class MsgSend final : public TxMessage {
public:
    /// `amountNtesku` is the decimal text of base units, written unchanged.
    MsgSend(std::string fromAddress, std::string toAddress, std::string amountNtesku);

    [[nodiscard]] std::string_view typeUrl() const override;
    [[nodiscard]] std::vector<std::uint8_t> encode() const override;

    [[nodiscard]] const std::string& fromAddress() const noexcept { return m_fromAddress; }
    [[nodiscard]] const std::string& toAddress() const noexcept { return m_toAddress; }
    [[nodiscard]] const std::string& amountNtesku() const noexcept { return m_amountNtesku; }

private:
    std::string m_fromAddress;
    std::string m_toAddress;
    std::string m_amountNtesku;
};

} // namespace tesku

#pragma once

#include "core/amount.h"

namespace tesku {

/// A wallet's balance: what it can spend now and what is still vesting, in base units.
class BalanceModel {
public:
    BalanceModel(Amount spendable, Amount vesting)
        : m_spendable(std::move(spendable))
        , m_vesting(std::move(vesting))
    {
    }

    /// Both amounts 0.
    [[nodiscard]] static BalanceModel zero() { return { Amount {}, Amount {} }; }

    [[nodiscard]] const Amount& spendable() const noexcept { return m_spendable; }
    [[nodiscard]] const Amount& vesting() const noexcept { return m_vesting; }
    [[nodiscard]] Amount total() const { return m_spendable + m_vesting; }

    friend bool operator==(const BalanceModel&, const BalanceModel&) = default;

private:
    Amount m_spendable;
    Amount m_vesting;
};

} // namespace tesku

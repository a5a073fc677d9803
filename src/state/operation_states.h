#pragma once

#include "core/amount.h"
#include "model/node_replies.h"

#include <QString>

#include <optional>
#include <vector>

namespace tesku {

namespace detail {

/// copyWith's rule for one optional field: a clear flag wins, a given value replaces, and
/// otherwise the current value stays.
template <typename T>
[[nodiscard]] std::optional<T> replaced(const std::optional<T>& current, const std::optional<T>& given, bool clear)
{
    if (clear) {
        return std::nullopt;
    }
    return given ? given : current;
}

} // namespace detail

/// How a vote or an unjail stands: whether one runs, and the failure or the chain's answer of
/// the last one. Immutable; copyWith makes the next state.
class TxOperationState {
public:
    /// The named values of copyWith; what is not given keeps its current value.
    struct Change {
        std::optional<bool> isLoading {};
        std::optional<QString> error {};
        std::optional<BroadcastResult> lastTxResult {};
        bool clearError = false;
        bool clearTxResult = false;
    };

    [[nodiscard]] bool isLoading() const noexcept { return m_isLoading; }
    [[nodiscard]] const std::optional<QString>& error() const noexcept { return m_error; }
    [[nodiscard]] const std::optional<BroadcastResult>& lastTxResult() const noexcept { return m_lastTxResult; }

    [[nodiscard]] TxOperationState copyWith(const Change& change) const;

private:
    bool m_isLoading = false;
    std::optional<QString> m_error;
    std::optional<BroadcastResult> m_lastTxResult;
};

using VoteState = TxOperationState;
using UnjailState = TxOperationState;

/// How the last grant of the operational permissions ended. Immutable.
class GrantState {
public:
    struct Change {
        std::optional<QString> error {};
        std::optional<BroadcastResult> lastTxResult {};
        bool clearError = false;
        bool clearTxResult = false;
    };

    [[nodiscard]] const std::optional<QString>& error() const noexcept { return m_error; }
    [[nodiscard]] const std::optional<BroadcastResult>& lastTxResult() const noexcept { return m_lastTxResult; }

    [[nodiscard]] GrantState copyWith(const Change& change) const;

private:
    std::optional<QString> m_error;
    std::optional<BroadcastResult> m_lastTxResult;
};

/// An account's collateral as last loaded, and how the last load, deposit or withdrawal
/// stands. The figures belong to `address`: a screen shows them only for that account.
/// Immutable.
class CollateralState {
public:
    struct Change {
        std::optional<QString> address {};
        std::optional<bool> hasFigures {};
        std::optional<Amount> collateral {};
        std::optional<std::vector<UnbondingEntry>> unbonding {};
        std::optional<bool> isLoading {};
        std::optional<QString> error {};
        std::optional<BroadcastResult> lastTxResult {};
        bool clearError = false;
        bool clearTxResult = false;
    };

    /// The account the figures belong to; empty before the first load.
    [[nodiscard]] const QString& address() const noexcept { return m_address; }
    /// True once a load for `address` has answered; until then the figures are zero and empty.
    [[nodiscard]] bool hasFigures() const noexcept { return m_hasFigures; }
    /// True when the figures are those of `account`, as loaded from the chain.
    [[nodiscard]] bool hasFiguresOf(const QString& account) const
    {
        return m_hasFigures && !account.isEmpty() && account == m_address;
    }
    [[nodiscard]] const Amount& collateral() const noexcept { return m_collateral; }
    [[nodiscard]] const std::vector<UnbondingEntry>& unbonding() const noexcept { return m_unbonding; }
    [[nodiscard]] bool isLoading() const noexcept { return m_isLoading; }
    [[nodiscard]] const std::optional<QString>& error() const noexcept { return m_error; }
    [[nodiscard]] const std::optional<BroadcastResult>& lastTxResult() const noexcept { return m_lastTxResult; }

    [[nodiscard]] CollateralState copyWith(const Change& change) const;

private:
    QString m_address;
    bool m_hasFigures = false;
    Amount m_collateral;
    std::vector<UnbondingEntry> m_unbonding;
    bool m_isLoading = false;
    std::optional<QString> m_error;
    std::optional<BroadcastResult> m_lastTxResult;
};

} // namespace tesku

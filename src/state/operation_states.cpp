/*
 * Builds each operation state's successor from a Change. Every plain field takes the given value
 * or keeps the current one. Each optional error or transaction result goes through
 * detail::replaced, so a clear flag empties it even when a value is also given.
 */
#include "state/operation_states.h"

namespace tesku {

using detail::replaced;

TxOperationState TxOperationState::copyWith(const Change& change) const
{
    TxOperationState next;
    // isLoading has no clear flag: an unset optional keeps the current value, so passing false is
    // the only way to end a load.
    next.m_isLoading = change.isLoading.value_or(m_isLoading);
    next.m_error = replaced(m_error, change.error, change.clearError);
    next.m_lastTxResult = replaced(m_lastTxResult, change.lastTxResult, change.clearTxResult);
    return next;
}

GrantState GrantState::copyWith(const Change& change) const
{
    GrantState next;
    next.m_error = replaced(m_error, change.error, change.clearError);
    next.m_lastTxResult = replaced(m_lastTxResult, change.lastTxResult, change.clearTxResult);
    return next;
}

CollateralState CollateralState::copyWith(const Change& change) const
{
    CollateralState next;
    next.m_address = change.address.value_or(m_address);
    next.m_hasFigures = change.hasFigures.value_or(m_hasFigures);
    next.m_collateral = change.collateral.value_or(m_collateral);
    next.m_unbonding = change.unbonding.value_or(m_unbonding);
    next.m_isLoading = change.isLoading.value_or(m_isLoading);
    next.m_error = replaced(m_error, change.error, change.clearError);
    next.m_lastTxResult = replaced(m_lastTxResult, change.lastTxResult, change.clearTxResult);
    return next;
}

} // namespace tesku

/*
 * Tracks, per signer, the sequences held by live Reservation objects in a multiset: constructing
 * one inserts its sequence and destroying it releases one copy, dropping the signer's entry once
 * empty. next returns the chain's sequence or one past the highest held, so held {5, 6} with chain
 * 5 gives 7.
 */
#include "chain/sequence_reservations.h"

#include <algorithm>

namespace tesku {

SequenceReservations::Reservation::Reservation(SequenceReservations& owner, QString signer, std::uint64_t sequence)
    : m_owner(owner)
    , m_signer(std::move(signer))
    , m_sequence(sequence)
{
    m_owner.m_held[m_signer].insert(m_sequence);
}

SequenceReservations::Reservation::~Reservation()
{
    m_owner.release(m_signer, m_sequence);
}

std::uint64_t SequenceReservations::next(const QString& signer, std::uint64_t chainSequence) const
{
    const auto held = m_held.find(signer);
    if (held == m_held.end() || held->second.empty()) {
        return chainSequence;
    }
    return std::max(chainSequence, *held->second.rbegin() + 1);
}

void SequenceReservations::release(const QString& signer, std::uint64_t sequence)
{
    const auto held = m_held.find(signer);
    if (held == m_held.end()) {
        return;
    }
    if (const auto one = held->second.find(sequence); one != held->second.end()) {
        // Erasing by iterator removes one copy, so a second reservation of the same sequence stays
        // held.
        held->second.erase(one);
    }
    if (held->second.empty()) {
        m_held.erase(held);
    }
}

} // namespace tesku

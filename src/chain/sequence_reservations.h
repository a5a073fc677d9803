#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <set>

namespace tesku {

/// The sequences of each signer's transactions that are signed and not yet settled. Until a
/// transaction's block, the chain's account query still shows its sequence, so one signed
/// meanwhile must take the next: two sends within one block both go through.
class SequenceReservations {
public:
    /// Holds one signer's sequence until it ends. Must not outlive its reservations.
    class Reservation {
    public:
        Reservation(SequenceReservations& owner, QString signer, std::uint64_t sequence);
        ~Reservation();
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;
        Reservation(Reservation&&) = delete;
        Reservation& operator=(Reservation&&) = delete;

        [[nodiscard]] std::uint64_t sequence() const noexcept { return m_sequence; }

    private:
        SequenceReservations& m_owner;
        QString m_signer;
        std::uint64_t m_sequence;
    };

    /// The larger of the chain's sequence and one past the signer's highest held one.
    [[nodiscard]] std::uint64_t next(const QString& signer, std::uint64_t chainSequence) const;

private:
    void release(const QString& signer, std::uint64_t sequence);

    std::map<QString, std::multiset<std::uint64_t>> m_held;
};

} // namespace tesku

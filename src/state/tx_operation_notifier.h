#pragma once

#include "chain/broadcast_service.h"
#include "state/operation_states.h"
#include "state/signed_operation.h"
#include "state/signing_activity.h"

#include <QObject>

#include <memory>

namespace tesku {

/// A state object for one kind of signed operation that reports whether it runs and how the
/// last one ended: the vote and the unjail. Each operation also returns its own outcome, which
/// is what its caller shows: with two in flight, the state tells only the one that ended last.
class TxOperationNotifier : public QObject {
    Q_OBJECT

public:
    [[nodiscard]] const TxOperationState& state() const noexcept { return m_state; }

    /// Forgets the last result and error; a running operation stays loading.
    void clearResult();

Q_SIGNALS:
    /// @brief A new state was published.
    void stateChanged();

protected:
    /// `broadcast` must outlive the notifier's operations; `activity` must outlive the notifier.
    TxOperationNotifier(
        BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage, SigningActivity& activity);

    [[nodiscard]] BroadcastService& broadcastService() const noexcept { return m_broadcast; }

    /// Loading, then the outcome of broadcasting with the mnemonic of `walletId`, `signer` busy
    /// meanwhile. Never fails.
    QCoro::Task<OperationOutcome> run(QString signer, QString walletId, SignedBroadcast broadcast,
        std::function<QString(const std::exception&)> describe = {});

private:
    void setState(TxOperationState state);

    BroadcastService& m_broadcast;
    std::shared_ptr<SecureStorageService> m_storage;
    SigningActivity& m_activity;
    TxOperationState m_state;
};

/// A vote to cast: `voter`'s choice on a proposal, signed by the wallet `walletId`.
struct VoteRequest {
    QString walletId;
    QString voter;
    /// Zero until set: no choice, which the chain refuses.
    VoteOption option {};
    std::uint64_t proposalId = 0;
};

/// Casts the active wallet's vote on a proposal and keeps the outcome.
class VoteNotifier final : public TxOperationNotifier {
    Q_OBJECT

public:
    VoteNotifier(BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage, SigningActivity& activity);

    /// Never fails: a node that does not know the voter ends it with "Account not found on
    /// chain. Make sure your account has received tokens before voting."
    QCoro::Task<OperationOutcome> vote(VoteRequest request);
};

/// Unjails the validator of the active wallet's account and keeps the outcome.
class UnjailNotifier final : public TxOperationNotifier {
    Q_OBJECT

public:
    UnjailNotifier(
        BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage, SigningActivity& activity);

    /// Never fails.
    QCoro::Task<OperationOutcome> unjail(QString address, QString walletId);
};

} // namespace tesku

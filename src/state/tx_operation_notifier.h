#pragma once

#include "chain/broadcast_service.h"
#include "state/operation_states.h"
#include "state/signed_operation.h"

#include <QObject>

#include <memory>

namespace tesku {

/// A state object for one kind of signed operation that reports whether it runs and how the
/// last one ended: the vote and the unjail.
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
    /// `broadcast` must outlive the notifier's operations.
    TxOperationNotifier(BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage);

    [[nodiscard]] BroadcastService& broadcastService() const noexcept { return m_broadcast; }

    /// Loading, then the outcome of broadcasting with the mnemonic of `walletId`.
    QCoro::Task<> run(
        QString walletId, SignedBroadcast broadcast, std::function<QString(const std::exception&)> describe = {});

private:
    void setState(TxOperationState state);

    BroadcastService& m_broadcast;
    std::shared_ptr<SecureStorageService> m_storage;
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
    VoteNotifier(BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage);

    /// Never fails: a node that does not know the voter leaves "Account not found on chain.
    /// Make sure your account has received tokens before voting." in the state.
    QCoro::Task<> vote(VoteRequest request);
};

/// Unjails the validator of the active wallet's account and keeps the outcome.
class UnjailNotifier final : public TxOperationNotifier {
    Q_OBJECT

public:
    UnjailNotifier(BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage);

    QCoro::Task<> unjail(QString address, QString walletId);
};

} // namespace tesku

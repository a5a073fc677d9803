#pragma once

#include "async/one_at_a_time.h"
#include "chain/node_manager.h"
#include "chain/sequence_reservations.h"
#include "chain/tx_journal.h"
#include "core/crypto/hd_key_service.h"
#include "core/crypto/secret_string.h"
#include "core/tx/msg_vote.h"

#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>

namespace tesku {

/// A transfer of `amountNtesku` base units (a decimal text).
struct Transfer {
    QString fromAddress;
    QString toAddress;
    QString amountNtesku;
};

/// A vote of `voter` on a governance proposal.
struct Ballot {
    QString voter;
    /// Zero until set: no choice, which the chain refuses.
    VoteOption option {};
    std::uint64_t proposalId = 0;
};

/// The operational permissions `granter` gives `grantee`.
struct PermissionGrant {
    QString granter;
    QString grantee;
};

/// A deposit or a withdrawal of `amountNtesku` base units of a participant's collateral.
struct CollateralChange {
    QString participant;
    QString amountNtesku;
};

/// Runs every transaction end to end on the active node: account numbers, the key pair from
/// the mnemonic, building and signing, the broadcast, then the transaction followed to its block
/// by the hash of its signed bytes. What an operation returns is what the chain decided:
/// `included`, `failed` (refused at broadcast, or a non-zero code in the block, with the chain's
/// log) or `unknown` when `followLimit` passed without either. A broadcast whose answer never
/// came is looked up before anything is said. The journal, when there is one, keeps each
/// transaction's record from before its broadcast to its fate. The private key is wiped
/// whatever happens; the node manager learns whether the node did its job.
class BroadcastService {
public:
    /// Waits the given time; tests replace it so following a transaction takes no real time.
    using Sleep = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

    /// `nodes`, and `journal` when given, must outlive the service and its operations.
    explicit BroadcastService(NodeManager& nodes, Sleep sleep = defaultSleep(), TxJournal* journal = nullptr);

    // Each operation signs with the key `mnemonic` derives (the signer's own) and wipes it.
    // Throws Error when nothing was sent: no node, the account query failed, the record could
    // not be kept, or the request never reached the node.
    [[nodiscard]] QCoro::Task<BroadcastResult> send(Transfer transfer, SecretString mnemonic);
    [[nodiscard]] QCoro::Task<BroadcastResult> vote(Ballot ballot, SecretString mnemonic);
    [[nodiscard]] QCoro::Task<BroadcastResult> unjail(QString address, SecretString mnemonic);
    /// All 27 grants in one transaction under one signature.
    [[nodiscard]] QCoro::Task<BroadcastResult> grantMlOpsPermissions(PermissionGrant grant, SecretString mnemonic);
    [[nodiscard]] QCoro::Task<BroadcastResult> depositCollateral(CollateralChange change, SecretString mnemonic);
    [[nodiscard]] QCoro::Task<BroadcastResult> withdrawCollateral(CollateralChange change, SecretString mnemonic);

    /// How often a transaction is looked for in the chain's blocks, and for how long.
    static constexpr std::chrono::milliseconds followInterval { 1000 };
    static constexpr std::chrono::milliseconds followLimit { std::chrono::minutes(2) };

    [[nodiscard]] static Sleep defaultSleep();

    /// Looks for `txhash` on the active node until its block or `followLimit`: included,
    /// failed, or unknown.
    [[nodiscard]] QCoro::Task<BroadcastResult> follow(QString txhash) const;

private:
    /// Builds and signs the transaction for the signer's numbers and keys.
    using Signer = std::function<std::string(const AccountInfo&, const KeyPair&)>;

    /// Signs what `sign` builds for the signer of `draft` (its kind and what it moves already
    /// filled in), broadcasts it and follows it.
    [[nodiscard]] QCoro::Task<BroadcastResult> broadcast(TxRecord draft, SecretString mnemonic, Signer sign);
    /// Tells the journal the record's new step, when there is a journal.
    void note(const TxRecord& record) const;

    NodeManager& m_nodes;
    Sleep m_sleep;
    TxJournal* m_journal;
    SequenceReservations m_sequences;
    /// Held from reading the account until the node answered the broadcast. Transactions sent
    /// at once may travel over different connections, and a node refuses a sequence that comes
    /// before the one it waits for: so each leaves only once the one before it is in the
    /// node's hands.
    OneAtATime m_sending;
};

} // namespace tesku

#pragma once

#include "chain/node_manager.h"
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
/// the mnemonic, building and signing, the broadcast and, for votes and unjails, the wait for
/// the block. The private key is wiped whatever happens; the node manager learns whether the
/// node did its job.
class BroadcastService {
public:
    /// Waits the given time; tests replace it so the inclusion wait takes no real time.
    using Sleep = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

    /// `nodes` must outlive the service and its operations.
    explicit BroadcastService(NodeManager& nodes, Sleep sleep = defaultSleep());

    // Each operation signs with the key `mnemonic` derives (the signer's own) and wipes it.
    [[nodiscard]] QCoro::Task<BroadcastResult> send(Transfer transfer, SecretString mnemonic) const;
    [[nodiscard]] QCoro::Task<BroadcastResult> vote(Ballot ballot, SecretString mnemonic) const;
    [[nodiscard]] QCoro::Task<BroadcastResult> unjail(QString address, SecretString mnemonic) const;
    /// All 27 grants in one transaction under one signature.
    [[nodiscard]] QCoro::Task<BroadcastResult> grantMlOpsPermissions(
        PermissionGrant grant, SecretString mnemonic) const;
    [[nodiscard]] QCoro::Task<BroadcastResult> depositCollateral(CollateralChange change, SecretString mnemonic) const;
    [[nodiscard]] QCoro::Task<BroadcastResult> withdrawCollateral(CollateralChange change, SecretString mnemonic) const;

    /// How often, and how far apart, the block is looked for after a vote or an unjail.
    static constexpr int confirmAttempts = 6;
    static constexpr std::chrono::milliseconds confirmInterval { 2000 };

    [[nodiscard]] static Sleep defaultSleep();

private:
    /// Builds and signs the transaction for the signer's numbers and keys.
    using Signer = std::function<std::string(const AccountInfo&, const KeyPair&)>;

    [[nodiscard]] QCoro::Task<BroadcastResult> broadcast(
        QString signer, SecretString mnemonic, Signer sign, bool waitForBlock) const;
    [[nodiscard]] QCoro::Task<std::optional<BroadcastResult>> confirmTx(
        std::shared_ptr<NodeClient> client, QString txhash) const;

    NodeManager& m_nodes;
    Sleep m_sleep;
};

} // namespace tesku

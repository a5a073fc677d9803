#pragma once

#include "chain/node_manager.h"
#include "core/crypto/hd_key_service.h"
#include "core/tx/msg_vote.h"

#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>

namespace tesku {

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

    [[nodiscard]] QCoro::Task<BroadcastResult> send(
        QString fromAddress, QString toAddress, QString amountNtesku, QString mnemonic) const;
    [[nodiscard]] QCoro::Task<BroadcastResult> vote(
        QString voter, QString mnemonic, VoteOption option, std::uint64_t proposalId) const;
    [[nodiscard]] QCoro::Task<BroadcastResult> unjail(QString address, QString mnemonic) const;
    /// All 27 grants in one transaction under one signature.
    [[nodiscard]] QCoro::Task<BroadcastResult> grantMlOpsPermissions(
        QString granter, QString grantee, QString mnemonic) const;
    [[nodiscard]] QCoro::Task<BroadcastResult> depositCollateral(
        QString participant, QString amountNtesku, QString mnemonic) const;
    [[nodiscard]] QCoro::Task<BroadcastResult> withdrawCollateral(
        QString participant, QString amountNtesku, QString mnemonic) const;

    /// How often, and how far apart, the block is looked for after a vote or an unjail.
    static constexpr int confirmAttempts = 6;
    static constexpr std::chrono::milliseconds confirmInterval { 2000 };

    [[nodiscard]] static Sleep defaultSleep();

private:
    /// Builds and signs the transaction for the signer's numbers and keys.
    using Signer = std::function<std::string(const AccountInfo&, const KeyPair&)>;

    [[nodiscard]] QCoro::Task<BroadcastResult> broadcast(
        QString signer, QString mnemonic, Signer sign, bool waitForBlock) const;
    [[nodiscard]] QCoro::Task<std::optional<BroadcastResult>> confirmTx(
        std::shared_ptr<NodeClient> client, QString txhash) const;

    NodeManager& m_nodes;
    Sleep m_sleep;
};

} // namespace tesku

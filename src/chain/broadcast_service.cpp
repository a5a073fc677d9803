#include "chain/broadcast_service.h"

#include "core/crypto/address_service.h"
#include "core/error.h"
#include "core/tx/collateral_messages.h"
#include "core/tx/msg_grant.h"
#include "core/tx/msg_send.h"
#include "core/tx/msg_unjail.h"
#include "core/tx/tx_builder.h"

#include <QCoroTimer>

namespace tesku {

namespace {

// Signs one message with the signer's numbers and keys.
std::string signOne(const TxMessage& message, const AccountInfo& info, const KeyPair& keys)
{
    return TxBuilder::buildAndSign(info.accountNumber, message, keys, info.sequence);
}

} // namespace

BroadcastService::BroadcastService(NodeManager& nodes, Sleep sleep)
    : m_nodes(nodes)
    , m_sleep(std::move(sleep))
{
}

BroadcastService::Sleep BroadcastService::defaultSleep()
{
    return [](std::chrono::milliseconds duration) -> QCoro::Task<> { co_await QCoro::sleepFor(duration); };
}

QCoro::Task<BroadcastResult> BroadcastService::send(Transfer transfer, SecretString mnemonic) const
{
    const Signer sign = [transfer](const AccountInfo& info, const KeyPair& keys) {
        const MsgSend message(
            transfer.fromAddress.toStdString(), transfer.toAddress.toStdString(), transfer.amountNtesku.toStdString());
        return signOne(message, info, keys);
    };
    QCoro::Task<BroadcastResult> broadcasting
        = broadcast(transfer.fromAddress, std::move(mnemonic), sign, /*waitForBlock=*/false);
    co_return co_await std::move(broadcasting);
}

QCoro::Task<BroadcastResult> BroadcastService::vote(Ballot ballot, SecretString mnemonic) const
{
    const Signer sign = [ballot](const AccountInfo& info, const KeyPair& keys) {
        return signOne(MsgVote(ballot.proposalId, ballot.voter.toStdString(), ballot.option), info, keys);
    };
    QCoro::Task<BroadcastResult> broadcasting
        = broadcast(ballot.voter, std::move(mnemonic), sign, /*waitForBlock=*/true);
    co_return co_await std::move(broadcasting);
}

QCoro::Task<BroadcastResult> BroadcastService::unjail(QString address, SecretString mnemonic) const
{
    const Signer sign = [address](const AccountInfo& info, const KeyPair& keys) {
        return signOne(MsgUnjail(AddressService::toValoperAddress(address.toStdString())), info, keys);
    };
    QCoro::Task<BroadcastResult> broadcasting = broadcast(address, std::move(mnemonic), sign, /*waitForBlock=*/true);
    co_return co_await std::move(broadcasting);
}

QCoro::Task<BroadcastResult> BroadcastService::grantMlOpsPermissions(PermissionGrant grant, SecretString mnemonic) const
{
    const Signer sign = [grant](const AccountInfo& info, const KeyPair& keys) {
        const std::vector<MsgGrant> grants = buildMlOpsGrants(grant.grantee.toStdString(), grant.granter.toStdString());
        std::vector<const TxMessage*> messages;
        messages.reserve(grants.size());
        for (const MsgGrant& message : grants) {
            messages.push_back(&message);
        }
        return TxBuilder::buildAndSignMulti(info.accountNumber, messages, keys, info.sequence);
    };
    QCoro::Task<BroadcastResult> broadcasting
        = broadcast(grant.granter, std::move(mnemonic), sign, /*waitForBlock=*/false);
    co_return co_await std::move(broadcasting);
}

QCoro::Task<BroadcastResult> BroadcastService::depositCollateral(CollateralChange change, SecretString mnemonic) const
{
    const Signer sign = [change](const AccountInfo& info, const KeyPair& keys) {
        return signOne(
            MsgDepositCollateral(change.participant.toStdString(), change.amountNtesku.toStdString()), info, keys);
    };
    QCoro::Task<BroadcastResult> broadcasting
        = broadcast(change.participant, std::move(mnemonic), sign, /*waitForBlock=*/false);
    co_return co_await std::move(broadcasting);
}

QCoro::Task<BroadcastResult> BroadcastService::withdrawCollateral(CollateralChange change, SecretString mnemonic) const
{
    const Signer sign = [change](const AccountInfo& info, const KeyPair& keys) {
        return signOne(
            MsgWithdrawCollateral(change.participant.toStdString(), change.amountNtesku.toStdString()), info, keys);
    };
    QCoro::Task<BroadcastResult> broadcasting
        = broadcast(change.participant, std::move(mnemonic), sign, /*waitForBlock=*/false);
    co_return co_await std::move(broadcasting);
}

QCoro::Task<BroadcastResult> BroadcastService::broadcast(
    QString signer, SecretString mnemonic, Signer sign, bool waitForBlock) const
{
    // One client for the whole operation, even if the manager switches nodes meanwhile.
    const std::shared_ptr<NodeClient> client = m_nodes.client();
    if (!client) {
        throw Error("No active node");
    }
    // An account the chain does not know fails here, and says nothing about the node.
    const AccountInfo info = co_await client->getAccountInfo(signer);
    // One seed computation for both keys; the private key wipes itself when this scope ends,
    // on every path out of it.
    const KeyPair keys = HDKeyService::deriveKeyPair(mnemonic.view());
    // The phrase is wiped now rather than after the node has answered.
    mnemonic = SecretString();
    try {
        const QString signedTx = QString::fromStdString(sign(info, keys));
        BroadcastResult result = co_await client->broadcastTx(signedTx);
        // Answered: the node did its job, whatever the chain thought of the transaction.
        m_nodes.reportSuccess();
        if (waitForBlock && result.code == 0 && !result.txhash.isEmpty()) {
            const std::optional<BroadcastResult> included = co_await confirmTx(client, result.txhash);
            if (included) {
                result = *included;
            }
        }
        co_return result;
    } catch (const Error&) {
        m_nodes.reportError();
        throw;
    }
}

QCoro::Task<std::optional<BroadcastResult>> BroadcastService::confirmTx(
    std::shared_ptr<NodeClient> client, QString txhash) const
{
    for (int attempt = 0; attempt < confirmAttempts; ++attempt) {
        co_await m_sleep(confirmInterval);
        const std::optional<BroadcastResult> found = co_await client->getTxByHash(txhash);
        if (found) {
            co_return found;
        }
    }
    co_return std::nullopt;
}

} // namespace tesku

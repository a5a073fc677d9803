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
    return TxBuilder::buildAndSign(info.accountNumber, message, keys.privateKey.span(), keys.publicKey, info.sequence);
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

QCoro::Task<BroadcastResult> BroadcastService::send(
    QString fromAddress, QString toAddress, QString amountNtesku, QString mnemonic) const
{
    const Signer sign = [fromAddress, toAddress, amountNtesku](const AccountInfo& info, const KeyPair& keys) {
        return signOne(
            MsgSend(fromAddress.toStdString(), toAddress.toStdString(), amountNtesku.toStdString()), info, keys);
    };
    co_return co_await broadcast(fromAddress, std::move(mnemonic), sign, /*waitForBlock=*/false);
}

QCoro::Task<BroadcastResult> BroadcastService::vote(
    QString voter, QString mnemonic, VoteOption option, std::uint64_t proposalId) const
{
    const Signer sign = [voter, option, proposalId](const AccountInfo& info, const KeyPair& keys) {
        return signOne(MsgVote(proposalId, voter.toStdString(), option), info, keys);
    };
    co_return co_await broadcast(voter, std::move(mnemonic), sign, /*waitForBlock=*/true);
}

QCoro::Task<BroadcastResult> BroadcastService::unjail(QString address, QString mnemonic) const
{
    const Signer sign = [address](const AccountInfo& info, const KeyPair& keys) {
        return signOne(MsgUnjail(AddressService::toValoperAddress(address.toStdString())), info, keys);
    };
    co_return co_await broadcast(address, std::move(mnemonic), sign, /*waitForBlock=*/true);
}

QCoro::Task<BroadcastResult> BroadcastService::grantMlOpsPermissions(
    QString granter, QString grantee, QString mnemonic) const
{
    const Signer sign = [granter, grantee](const AccountInfo& info, const KeyPair& keys) {
        const std::vector<MsgGrant> grants = buildMlOpsGrants(grantee.toStdString(), granter.toStdString());
        std::vector<const TxMessage*> messages;
        for (const MsgGrant& grant : grants) {
            messages.push_back(&grant);
        }
        return TxBuilder::buildAndSignMulti(
            info.accountNumber, messages, keys.privateKey.span(), keys.publicKey, info.sequence);
    };
    co_return co_await broadcast(granter, std::move(mnemonic), sign, /*waitForBlock=*/false);
}

QCoro::Task<BroadcastResult> BroadcastService::depositCollateral(
    QString participant, QString amountNtesku, QString mnemonic) const
{
    const Signer sign = [participant, amountNtesku](const AccountInfo& info, const KeyPair& keys) {
        return signOne(MsgDepositCollateral(participant.toStdString(), amountNtesku.toStdString()), info, keys);
    };
    co_return co_await broadcast(participant, std::move(mnemonic), sign, /*waitForBlock=*/false);
}

QCoro::Task<BroadcastResult> BroadcastService::withdrawCollateral(
    QString participant, QString amountNtesku, QString mnemonic) const
{
    const Signer sign = [participant, amountNtesku](const AccountInfo& info, const KeyPair& keys) {
        return signOne(MsgWithdrawCollateral(participant.toStdString(), amountNtesku.toStdString()), info, keys);
    };
    co_return co_await broadcast(participant, std::move(mnemonic), sign, /*waitForBlock=*/false);
}

QCoro::Task<BroadcastResult> BroadcastService::broadcast(
    QString signer, QString mnemonic, Signer sign, bool waitForBlock) const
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
    const KeyPair keys = HDKeyService::deriveKeyPair(mnemonic.toStdString());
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

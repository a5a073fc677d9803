/*
 * Signs and broadcasts one kind of transaction per public method, each of which wraps its message
 * in a Signer closure and hands a journal draft to broadcast. broadcast takes one node client and
 * waits its turn in m_sending. It then reads the signer's account, reserves a sequence, derives
 * keys and signs, and journals the record before sending. After releasing the turn, follow polls
 * the active node for the hash until the chain answers or followLimit passes. Each step's status
 * reaches the journal through note, and each node answer or failure reaches the node manager.
 */
#include "chain/broadcast_service.h"

#include "chain/network_error.h"
#include "chain/tx_hash.h"
#include "core/crypto/address_service.h"
#include "core/error.h"
#include "core/tx/collateral_messages.h"
#include "core/tx/msg_grant.h"
#include "core/tx/msg_send.h"
#include "core/tx/msg_unjail.h"
#include "core/tx/tx_builder.h"

#include <QCoroTimer>

#include <optional>

namespace tesku {

namespace {

// The record of a transaction of `signer` before its signing fills in the rest.
TxRecord draft(QString signer, TxKind kind, QString counterparty = {}, QString amountNtesku = {})
{
    // The hash, sequence, creation time and status stay at their defaults here; broadcast fills
    // them after signing.
    TxRecord record;
    record.signer = std::move(signer);
    record.kind = kind;
    record.counterparty = std::move(counterparty);
    record.amountNtesku = std::move(amountNtesku);
    return record;
}

// Signs one message with the signer's numbers and keys.
std::string signOne(const TxMessage& message, const AccountInfo& info, const KeyPair& keys)
{
    // The account number and sequence come from the chain's account reply, but by then broadcast
    // has replaced the sequence with the reserved one.
    return TxBuilder::buildAndSign(info.accountNumber, message, keys, info.sequence);
}

} // namespace

// With a null journal, note and the journal opening are skipped. follow uses sleep to wait between
// looks, so a test can pass one that returns at once.
BroadcastService::BroadcastService(NodeManager& nodes, Sleep sleep, TxJournal* journal)
    : m_nodes(nodes)
    , m_sleep(std::move(sleep))
    , m_journal(journal)
{
}

BroadcastService::Sleep BroadcastService::defaultSleep()
{
    // Waits on the event loop's timer, so other work keeps running during the pause.
    return [](std::chrono::milliseconds duration) -> QCoro::Task<> { co_await QCoro::sleepFor(duration); };
}

QCoro::Task<BroadcastResult> BroadcastService::send(Transfer transfer, SecretString mnemonic)
{
    // The transfer is captured by value, so the closure does not depend on the caller's variables
    // after send returns.
    const Signer sign = [transfer](const AccountInfo& info, const KeyPair& keys) {
        const MsgSend message(
            transfer.fromAddress.toStdString(), transfer.toAddress.toStdString(), transfer.amountNtesku.toStdString());
        return signOne(message, info, keys);
    };
    // The journal record carries the recipient as counterparty and the amount, both kept as text.
    QCoro::Task<BroadcastResult> broadcasting
        = broadcast(draft(transfer.fromAddress, TxKind::send, transfer.toAddress, transfer.amountNtesku),
            std::move(mnemonic), sign);
    co_return co_await std::move(broadcasting);
}

QCoro::Task<BroadcastResult> BroadcastService::vote(Ballot ballot, SecretString mnemonic)
{
    const Signer sign = [ballot](const AccountInfo& info, const KeyPair& keys) {
        // The counterparty recorded for a vote is the proposal id as decimal text, so proposal 12
        // is recorded as "12".
        return signOne(MsgVote(ballot.proposalId, ballot.voter.toStdString(), ballot.option), info, keys);
    };
    QCoro::Task<BroadcastResult> broadcasting
        = broadcast(draft(ballot.voter, TxKind::vote, QString::number(ballot.proposalId)), std::move(mnemonic), sign);
    co_return co_await std::move(broadcasting);
}

QCoro::Task<BroadcastResult> BroadcastService::unjail(QString address, SecretString mnemonic)
{
    const Signer sign = [address](const AccountInfo& info, const KeyPair& keys) {
        // The message names the operator form of the signer's own address. An address that does
        // not convert throws from inside the signing step, after the keys were derived.
        return signOne(MsgUnjail(AddressService::toValoperAddress(address.toStdString())), info, keys);
    };
    QCoro::Task<BroadcastResult> broadcasting = broadcast(draft(address, TxKind::unjail), std::move(mnemonic), sign);
    co_return co_await std::move(broadcasting);
}

QCoro::Task<BroadcastResult> BroadcastService::grantMlOpsPermissions(PermissionGrant grant, SecretString mnemonic)
{
    const Signer sign = [grant](const AccountInfo& info, const KeyPair& keys) {
        // The pointers below point into grants, which lives until buildAndSignMulti returns. All
        // grants go into one transaction under one sequence.
        const std::vector<MsgGrant> grants = buildMlOpsGrants(grant.grantee.toStdString(), grant.granter.toStdString());
        std::vector<const TxMessage*> messages;
        messages.reserve(grants.size());
        for (const MsgGrant& message : grants) {
            messages.push_back(&message);
        }
        return TxBuilder::buildAndSignMulti(info.accountNumber, messages, keys, info.sequence);
    };
    QCoro::Task<BroadcastResult> broadcasting
        = broadcast(draft(grant.granter, TxKind::grant, grant.grantee), std::move(mnemonic), sign);
    co_return co_await std::move(broadcasting);
}

QCoro::Task<BroadcastResult> BroadcastService::depositCollateral(CollateralChange change, SecretString mnemonic)
{
    const Signer sign = [change](const AccountInfo& info, const KeyPair& keys) {
        return signOne(
            MsgDepositCollateral(change.participant.toStdString(), change.amountNtesku.toStdString()), info, keys);
    };
    QCoro::Task<BroadcastResult> broadcasting
        = broadcast(draft(change.participant, TxKind::deposit, {}, change.amountNtesku), std::move(mnemonic), sign);
    co_return co_await std::move(broadcasting);
}

QCoro::Task<BroadcastResult> BroadcastService::withdrawCollateral(CollateralChange change, SecretString mnemonic)
{
    const Signer sign = [change](const AccountInfo& info, const KeyPair& keys) {
        return signOne(
            MsgWithdrawCollateral(change.participant.toStdString(), change.amountNtesku.toStdString()), info, keys);
    };
    QCoro::Task<BroadcastResult> broadcasting
        = broadcast(draft(change.participant, TxKind::withdraw, {}, change.amountNtesku), std::move(mnemonic), sign);
    co_return co_await std::move(broadcasting);
}

QCoro::Task<BroadcastResult> BroadcastService::broadcast(TxRecord draft, SecretString mnemonic, Signer sign)
{
    // One client for the broadcast, even if the manager switches nodes meanwhile.
    const std::shared_ptr<NodeClient> client = m_nodes.client();
    // This check comes before the turn is taken, and nothing is reported to the node manager.
    if (!client) {
        throw Error("No active node");
    }
    TxRecord record = std::move(draft);
    // The turn is held in an optional so that it can be released before following. If any later
    // step throws, the optional's destructor passes the turn on.
    std::optional<OneAtATime::Turn> sending { co_await m_sending.enter() };
    // An account the chain does not know fails here, and says nothing about the node.
    AccountInfo info = co_await client->getAccountInfo(record.signer);
    // The reservation lasts until this coroutine ends, through the following as well. The sequence
    // it holds comes from m_sequences given the chain's current value.
    const SequenceReservations::Reservation sequence(
        m_sequences, record.signer, m_sequences.next(record.signer, info.sequence));
    // The transaction is signed with the reserved sequence, not with the chain's raw one.
    info.sequence = sequence.sequence();
    QString signedTx;
    {
        // One seed computation for both keys; the private key wipes itself at the end of this
        // scope, on every path out of it, before any wait on the network.
        const KeyPair keys = HDKeyService::deriveKeyPair(mnemonic.view());
        // The phrase is cleared as soon as the keys exist, so it does not stay in the frame during
        // the waits that follow.
        mnemonic = SecretString();
        signedTx = QString::fromStdString(sign(info, keys));
    }
    // The hash is computed locally from the signed bytes, so it is known before any node answers,
    // and it is the key used by the journal and by follow.
    record.txhash = txHashOf(signedTx);
    record.sequence = info.sequence;
    record.createdAt = QDateTime::currentDateTimeUtc();
    if (m_journal != nullptr) {
        // Kept before it leaves: a crash during the broadcast still leaves a hash to look up.
        QCoro::Task<void> opening = m_journal->open(record);
        // If opening the journal entry throws, nothing is sent.
        co_await std::move(opening);
    }
    BroadcastResult result;
    try {
        QCoro::Task<BroadcastResult> broadcasting = client->broadcastTx(signedTx);
        result = co_await std::move(broadcasting);
        // Answered: the node did its job, whatever the chain thought of the transaction.
        m_nodes.reportSuccess();
    } catch (const UndeliveredError& failure) {
        // Nothing reached the chain, so the record is journaled as failed with the error's text,
        // the error goes to the caller, and no following happens.
        m_nodes.reportError();
        record.status = TxStatus::failed;
        record.log = QString::fromUtf8(failure.what());
        note(record);
        throw;
    } catch (const Error&) {
        // No usable answer, yet the node may have taken the transaction: only the chain can say.
        m_nodes.reportError();
        // An unknown status sends the flow on to follow below.
        result.status = TxStatus::unknown;
    }
    // The turn is released here, so the next broadcast can start while this one is still being
    // followed.
    sending.reset();
    // A failed answer from the chain skips following, and its code and log are recorded directly
    // below.
    if (result.status != TxStatus::failed) {
        record.status = result.status;
        note(record);
        QCoro::Task<BroadcastResult> following = follow(record.txhash);
        result = co_await std::move(following);
    }
    record.status = result.status;
    record.code = result.code;
    record.log = result.rawLog;
    note(record);
    result.txhash = record.txhash;
    co_return result;
}

void BroadcastService::note(const TxRecord& record) const
{
    if (m_journal != nullptr) {
        m_journal->update(record);
    }
}

QCoro::Task<BroadcastResult> BroadcastService::follow(QString txhash) const
{
    // A sleep comes before every look, so the first look waits one interval. With, say, a 10 s
    // limit and 2 s intervals, the loop makes five looks.
    for (std::chrono::milliseconds waited { 0 }; waited < followLimit; waited += followInterval) {
        co_await m_sleep(followInterval);
        // The active node at each look: after a switch, a healthy node answers.
        if (const std::shared_ptr<NodeClient> client = m_nodes.client()) {
            QCoro::Task<std::optional<BroadcastResult>> looking = client->getTxByHash(txhash);
            // An empty optional means the hash is not found yet. A lookup that throws ends the
            // following, and its error reaches the caller.
            if (std::optional<BroadcastResult> found = co_await std::move(looking)) {
                co_return std::move(*found);
            }
        }
    }
    // After the limit the outcome stays unknown with code 0 and an empty log, and broadcast
    // journals exactly that.
    co_return BroadcastResult { .code = 0, .txhash = txhash, .rawLog = {}, .status = TxStatus::unknown };
}

} // namespace tesku

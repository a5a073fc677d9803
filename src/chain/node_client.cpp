/*
 * Answers each of NodeClient's questions, and its broadcast, as a coroutine over one shared
 * HttpTransport. An operation builds its URL from the REST, RPC or plain base and fetches it
 * through a helper that takes its own share of the transport. It then parses the body on a worker
 * with a NodeReplies reader or a lambda. The helpers set how failures surface: getAndRead lets
 * every Error propagate, getOrNeutralOnNotFound turns a 404 into a neutral value, getUnlessAbsent
 * turns a 400 or 404 into nothing, and searchOnce keeps any Error inside a TxSearchResult.
 */
#include "chain/node_client.h"

#include "async/worker.h"
#include "chain/api_endpoints.h"
#include "chain/network_error.h"
#include "model/tx_search_response.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>

#include <type_traits>

// Every operation reads its members before its first co_await and only its own locals after
// it: the client may be disposed or destroyed while a request is in flight, and the
// transport it shares into the request outlives it.
//
// Every reply is read on a worker: the time a reader takes grows with what the node sent, and
// the event loop never waits on a node.

namespace tesku {

namespace {

// Returns a view into the array, not a copy: it is valid only while `body` lives, which is why
// readOnWorker keeps the body inside its lambda.
std::string_view viewOf(const QByteArray& body)
{
    return { body.constData(), static_cast<std::size_t>(body.size()) };
}

// `read` applied to `body` on a worker; its Error comes back as the caller's.
template <typename Read>
QCoro::Task<std::invoke_result_t<Read, std::string_view>> readOnWorker(QByteArray body, Read read)
{
    // The lambda owns the moved body, so the view that read receives stays valid on the worker
    // thread while this coroutine is suspended; read is captured by copy for the same reason.
    const auto reading = [body = std::move(body), read] { return read(viewOf(body)); };
    QCoro::Task<std::invoke_result_t<Read, std::string_view>> finishing = awaitWorker(QtConcurrent::run(reading));
    co_return co_await std::move(finishing);
}

// GETs `url` and reads the reply's body with `read`.
template <typename Read>
QCoro::Task<std::invoke_result_t<Read, std::string_view>> getAndRead(
    std::shared_ptr<const HttpTransport> http, QUrl url, RequestLimits limits, Read read)
{
    // http, url and read are taken by value, so the request keeps the transport alive even if the
    // client is destroyed meanwhile, and a reader's Error after the fetch propagates unchanged.
    QCoro::Task<QByteArray> fetching = http->get(std::move(url), limits);
    QByteArray body = co_await std::move(fetching);
    QCoro::Task<std::invoke_result_t<Read, std::string_view>> reading = readOnWorker(std::move(body), read);
    co_return co_await std::move(reading);
}

// Some queries read a 404 as "nothing here": they answer their neutral value instead.
template <typename T>
QCoro::Task<T> getOrNeutralOnNotFound(
    std::shared_ptr<const HttpTransport> http, QUrl url, RequestLimits limits, T (*read)(std::string_view), T neutral)
{
    // Only an HttpError with status 404 gives `neutral`, such as Amount {} for getVesting; a 503,
    // a closed transport or an unreadable 200 body still propagates.
    try {
        QCoro::Task<T> reading = getAndRead(std::move(http), std::move(url), limits, read);
        co_return co_await std::move(reading);
    } catch (const HttpError& error) {
        if (error.statusCode() != 404) {
            throw;
        }
    }
    co_return neutral;
}

// The body of a record that may not exist: nothing when the node answers 404, or 400 for a key
// it cannot even read (the REST gateway's answer to a malformed id or address); every other
// failure is the node's and propagates.
QCoro::Task<std::optional<QByteArray>> getUnlessAbsent(
    std::shared_ptr<const HttpTransport> http, QUrl url, RequestLimits limits)
{
    // Only the fetch sits in the try: the caller parses the body afterwards, so a reader's failure
    // propagates and is never taken for an absent record.
    try {
        QCoro::Task<QByteArray> fetching = http->get(std::move(url), limits);
        QByteArray body = co_await std::move(fetching);
        co_return std::optional<QByteArray>(std::move(body));
    } catch (const HttpError& error) {
        if (error.statusCode() != 400 && error.statusCode() != 404) {
            throw;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<TxSearchResult> searchOnce(
    std::shared_ptr<const HttpTransport> http, RequestLimits limits, QUrl url, TxSearchKind kind, QString address)
{
    // Any Error, including a closed transport or an unreadable body, becomes the result's failure,
    // with no items and answered false; an exception not derived from Error propagates.
    try {
        const auto read = [kind, address](std::string_view body) { return readTxSearchReply(body, kind, address); };
        QCoro::Task<std::vector<TxHistoryItem>> reading = getAndRead(std::move(http), std::move(url), limits, read);
        std::vector<TxHistoryItem> items = co_await std::move(reading);
        co_return TxSearchResult { .items = std::move(items), .answered = true };
    } catch (const Error&) {
        co_return TxSearchResult { .failure = std::current_exception() };
    }
}

} // namespace

// With proxyMode a base B gives the REST base B/chain-api and the RPC base B/chain-rpc; without
// it, both are B. These initialisers read m_baseUrl, which is declared, and so set, before them.
NodeClient::NodeClient(QString baseUrl, bool proxyMode, NodeClientLimits limits)
    : m_baseUrl(std::move(baseUrl))
    , m_proxyMode(proxyMode)
    , m_restBaseUrl(proxyMode ? m_baseUrl + QStringLiteral("/chain-api") : m_baseUrl)
    , m_rpcBaseUrl(proxyMode ? m_baseUrl + QStringLiteral("/chain-rpc") : m_baseUrl)
    , m_limits(limits)
    , m_http(std::make_shared<HttpTransport>())
{
}

QUrl NodeClient::restUrl(const QString& path) const
{
    return QUrl(m_restBaseUrl + path);
}

// Built from raw bytes with fromEncoded, so the escapes in the query are not encoded again. Each
// query ends with an escaped opening quote, %27, before the address, and the %27 that follows
// closes it; the address itself goes in unescaped.
QUrl NodeClient::searchUrl(const char* query, const QString& address) const
{
    // The query texts are sent exactly as written, already percent-encoded.
    return QUrl::fromEncoded(m_restBaseUrl.toUtf8() + ApiEndpoints::transactions().toUtf8() + query + address.toUtf8()
        + "%27&order_by=ORDER_BY_DESC&pagination.limit=" + QByteArray::number(static_cast<qulonglong>(maxPageItems)));
}

QCoro::Task<NodeStatus> NodeClient::getNodeStatus() const
{
    QElapsedTimer clock;
    clock.start();
    // The status goes to the RPC base, not the REST base, under the shorter status limits, so a
    // silent node fails fast.
    const QByteArray body = co_await m_http->get(QUrl(m_rpcBaseUrl + ApiEndpoints::nodeStatus()), m_limits.status);
    // The time the question took, not the reading of its answer.
    const std::int64_t latencyMs = clock.elapsed();
    QCoro::Task<NodeStatus> reading = readOnWorker(body, &NodeReplies::nodeStatus);
    NodeStatus status = co_await std::move(reading);
    status.latencyMs = latencyMs;
    co_return status;
}

QCoro::Task<AccountInfo> NodeClient::getAccountInfo(QString address) const
{
    // This is not a coroutine: m_http and the URL are evaluated now and handed to getAndRead by
    // value, so the returned task owns them and never touches the client again.
    return getAndRead(m_http, restUrl(ApiEndpoints::account(address)), m_limits.query, &NodeReplies::accountInfo);
}

QCoro::Task<Amount> NodeClient::getSpendableBalance(QString address) const
{
    return getAndRead(
        m_http, restUrl(ApiEndpoints::spendableBalances(address)), m_limits.query, &NodeReplies::spendableBalance);
}

QCoro::Task<Amount> NodeClient::getVesting(QString address) const
{
    return getOrNeutralOnNotFound(
        m_http, restUrl(ApiEndpoints::totalVesting(address)), m_limits.query, &NodeReplies::vesting, Amount {});
}

QCoro::Task<BroadcastResult> NodeClient::broadcastTx(QString txBytes) const
{
    // BROADCAST_MODE_SYNC makes the node answer once it has checked the transaction, before it is
    // in a block, so the result says whether it was accepted, not whether it was included.
    const QByteArray request = QJsonDocument(QJsonObject { { QStringLiteral("tx_bytes"), txBytes },
                                                 { QStringLiteral("mode"), QStringLiteral("BROADCAST_MODE_SYNC") } })
                                   .toJson(QJsonDocument::Compact);
    // Every failure propagates, so the caller can tell an UndeliveredError, where nothing was
    // sent, from a broadcast that may have reached the node.
    const QByteArray body = co_await m_http->post(restUrl(ApiEndpoints::transactions()), request, m_limits.query);
    QCoro::Task<BroadcastResult> reading = readOnWorker(body, &NodeReplies::broadcastResult);
    co_return co_await std::move(reading);
}

QCoro::Task<std::optional<BroadcastResult>> NodeClient::getTxByHash(QString hash) const
{
    // Every Error becomes nothing: a closed transport and an unreadable reply return the same as
    // the 404 of a transaction not yet in a block.
    try {
        const auto read = [hash](std::string_view body) { return NodeReplies::txByHash(body, hash); };
        QCoro::Task<std::optional<BroadcastResult>> reading
            = getAndRead(m_http, restUrl(ApiEndpoints::transactions() + QLatin1Char('/') + hash), m_limits.query, read);
        co_return co_await std::move(reading);
    } catch (const Error&) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::vector<ProposalItem>> NodeClient::getProposals(int status) const
{
    // Any Error, including a reader's, yields an empty list.
    try {
        QCoro::Task<std::vector<ProposalItem>> reading
            = getAndRead(m_http, restUrl(ApiEndpoints::proposals(status)), m_limits.query, &NodeReplies::proposals);
        co_return co_await std::move(reading);
    } catch (const Error&) {
        co_return std::vector<ProposalItem> {};
    }
}

QCoro::Task<std::optional<ProposalItem>> NodeClient::getProposal(QString id) const
{
    QCoro::Task<std::optional<QByteArray>> fetching
        = getUnlessAbsent(m_http, restUrl(ApiEndpoints::proposal(id)), m_limits.query);
    // The body is absent only on 400 or 404; a present body is then parsed, and a reader's failure
    // propagates.
    const std::optional<QByteArray> body = co_await std::move(fetching);
    if (!body) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<ProposalItem>> reading = readOnWorker(*body, &NodeReplies::proposal);
    co_return co_await std::move(reading);
}

QCoro::Task<TallyResult> NodeClient::getTally(QString proposalId) const
{
    return getAndRead(m_http, restUrl(ApiEndpoints::tally(proposalId)), m_limits.query, &NodeReplies::tally);
}

QCoro::Task<std::optional<ValidatorInfo>> NodeClient::getValidatorInfo(QString operatorAddress) const
{
    QCoro::Task<std::optional<QByteArray>> fetching
        = getUnlessAbsent(m_http, restUrl(ApiEndpoints::validator(operatorAddress)), m_limits.query);
    const std::optional<QByteArray> body = co_await std::move(fetching);
    if (!body) {
        co_return std::nullopt;
    }
    // An unreadable answer is a failure of the node, never a validator that does not exist.
    QCoro::Task<std::optional<ValidatorInfo>> reading = readOnWorker(*body, &NodeReplies::validatorInfo);
    co_return co_await std::move(reading);
}

QCoro::Task<Amount> NodeClient::getCollateral(QString address) const
{
    return getOrNeutralOnNotFound(
        m_http, restUrl(ApiEndpoints::collateral(address)), m_limits.query, &NodeReplies::collateral, Amount {});
}

QCoro::Task<std::vector<UnbondingEntry>> NodeClient::getUnbondingCollateral(QString address) const
{
    return getOrNeutralOnNotFound(m_http, restUrl(ApiEndpoints::unbondingCollateral(address)), m_limits.query,
        &NodeReplies::unbondingCollateral, std::vector<UnbondingEntry> {});
}

QCoro::Task<QStringList> NodeClient::fetchParticipantHosts() const
{
    try {
        // Served at the node's root, never under the proxy prefix.
        QCoro::Task<ParticipantHosts> reading = getAndRead(
            m_http, QUrl(m_baseUrl + ApiEndpoints::participants()), m_limits.query, &NodeReplies::participantHosts);
        const ParticipantHosts found = co_await std::move(reading);
        if (found.truncated) {
            qWarning("The participants list names more than %lld nodes; the rest are ignored",
                static_cast<long long>(maxParticipantHosts));
        }
        co_return found.hosts;
    } catch (const Error&) {
        // Any Error, including a reader's, yields an empty list, so the caller cannot tell a
        // failure from an empty list here.
        co_return QStringList {};
    }
}

QCoro::Task<TxSearchResult> NodeClient::search(TxSearchKind kind, QString address, const char* query) const
{
    return searchOnce(m_http, m_limits.query, searchUrl(query, address), kind, address);
}

QCoro::Task<TxSearchResult> NodeClient::searchTwice(
    TxSearchKind kind, QString address, const char* firstQuery, const char* secondQuery) const
{
    // Both sent before either is awaited: the second never waits for the first's answer.
    QCoro::Task<TxSearchResult> firstSearch = search(kind, address, firstQuery);
    QCoro::Task<TxSearchResult> secondSearch = search(kind, address, secondQuery);
    // Neither await throws, since searchOnce keeps every Error in its result.
    TxSearchResult firstFound = co_await std::move(firstSearch);
    TxSearchResult secondFound = co_await std::move(secondSearch);
    std::vector<std::vector<TxHistoryItem>> lists;
    lists.push_back(std::move(firstFound.items));
    lists.push_back(std::move(secondFound.items));
    // If the first fails and the second finds 3 items, the result has those 3, the first's failure
    // and answered true; if both fail, it has no items, the first's failure and answered false.
    co_return TxSearchResult { .items = joinTxHistory(std::move(lists)),
        .failure = firstFound.failure ? firstFound.failure : secondFound.failure,
        .answered = firstFound.answered || secondFound.answered };
}

QCoro::Task<TxSearchResult> NodeClient::getTxHistory(QString address) const
{
    // The first query finds MsgSend transactions the address sent, and the second finds any
    // transaction with a transfer event naming it as recipient.
    return searchTwice(TxSearchKind::transfers, std::move(address),
        "?query=message.action%3D%27/cosmos.bank.v1beta1.MsgSend%27%20AND%20message.sender%3D%27",
        "?query=transfer.recipient%3D%27");
}

QCoro::Task<TxSearchResult> NodeClient::getVoteTxHistory(QString address) const
{
    return search(TxSearchKind::votes, std::move(address),
        "?query=message.action%3D%27/cosmos.gov.v1.MsgVote%27%20AND%20message.sender%3D%27");
}

QCoro::Task<TxSearchResult> NodeClient::getUnjailTxHistory(QString address) const
{
    return search(TxSearchKind::unjails, std::move(address),
        "?query=message.action%3D%27/cosmos.slashing.v1beta1.MsgUnjail%27%20AND%20message.sender%3D%27");
}

QCoro::Task<TxSearchResult> NodeClient::getGrantTxHistory(QString address) const
{
    return search(TxSearchKind::grants, std::move(address),
        "?query=message.action%3D%27/cosmos.authz.v1beta1.MsgGrant%27%20AND%20message.sender%3D%27");
}

QCoro::Task<TxSearchResult> NodeClient::getCollateralTxHistory(QString address) const
{
    return searchTwice(TxSearchKind::collateral, std::move(address),
        "?query=message.action%3D%27/inference.collateral.MsgDepositCollateral%27%20AND%20message.sender%3D%27",
        "?query=message.action%3D%27/inference.collateral.MsgWithdrawCollateral%27%20AND%20message.sender%3D%27");
}

QCoro::Task<TxSearchResult> NodeClient::getVestingRewards(QString address) const
{
    // Matches an event attribute naming the address as participant, not a message the address
    // sent.
    return search(TxSearchKind::vestingRewards, std::move(address), "?query=vest_reward.participant%3D%27");
}

QCoro::Task<TxSearchResult> NodeClient::getContractTxHistory(QString address) const
{
    return search(TxSearchKind::contracts, std::move(address),
        "?query=message.action%3D%27/cosmwasm.wasm.v1.MsgExecuteContract%27%20AND%20message.sender%3D%27");
}

void NodeClient::dispose()
{
    // Closes the shared transport; operations already running hold their own share of it and of
    // its managers, and go on.
    m_http->close();
}

} // namespace tesku

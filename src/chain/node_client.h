#pragma once

#include "chain/http_transport.h"
#include "model/node_replies.h"
#include "model/tx_history_item.h"
#include "model/tx_search_response.h"

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <exception>
#include <optional>
#include <vector>

namespace tesku {

/// What one transaction search found. A request that failed adds nothing, so its failure is
/// kept beside the items: a search that failed must not read as one that found nothing.
struct TxSearchResult {
    std::vector<TxHistoryItem> items {};
    /// The failure of the first request that failed; null when every request was answered.
    std::exception_ptr failure {};
    /// Whether at least one request was answered.
    bool answered = false;
};

/// The bounds of a client's requests: status checks are held shorter so that a scan is never
/// stalled by a silent node.
struct NodeClientLimits {
    RequestLimits status { std::chrono::seconds(5), std::chrono::seconds(5), std::chrono::seconds(5) };
    RequestLimits query {};
};

/// The only code that talks to a chain node: one operation per question the wallet asks,
/// and the broadcast. No cache and no retries; failover is the node manager's job.
///
/// Operations on the road of a transaction let failures propagate (NetworkError, HttpError,
/// Error for a reply of the wrong shape); queries that only feed displays answer a neutral
/// value instead, as each says. Several operations may be in flight at once, and they go on
/// when the client is disposed or destroyed meanwhile.
class NodeClient {
public:
    /// `baseUrl` exactly as configured; `proxyMode` puts REST paths under "/chain-api" and
    /// the status under "/chain-rpc". Nothing is contacted.
    NodeClient(QString baseUrl, bool proxyMode, NodeClientLimits limits = {});

    [[nodiscard]] const QString& baseUrl() const noexcept { return m_baseUrl; }
    [[nodiscard]] bool proxyMode() const noexcept { return m_proxyMode; }
    [[nodiscard]] const QString& restBaseUrl() const noexcept { return m_restBaseUrl; }
    [[nodiscard]] const QString& rpcBaseUrl() const noexcept { return m_rpcBaseUrl; }

    /// The node's chain id and sync state, and how long the question took.
    [[nodiscard]] QCoro::Task<NodeStatus> getNodeStatus() const;
    [[nodiscard]] QCoro::Task<AccountInfo> getAccountInfo(QString address) const;
    [[nodiscard]] QCoro::Task<Amount> getSpendableBalance(QString address) const;
    /// 0 when the node answers 404.
    [[nodiscard]] QCoro::Task<Amount> getVesting(QString address) const;
    /// Posts the Base64 transaction in sync mode.
    [[nodiscard]] QCoro::Task<BroadcastResult> broadcastTx(QString txBytes) const;
    /// Nothing on any failure, including the 404 of a transaction not yet in a block.
    [[nodiscard]] QCoro::Task<std::optional<BroadcastResult>> getTxByHash(QString hash) const;
    /// An empty list on any failure.
    [[nodiscard]] QCoro::Task<std::vector<ProposalItem>> getProposals(int status) const;
    /// Nothing when the node answers 404 or 400 (an unknown or malformed id); every other
    /// failure propagates, an unreadable reply included, so a failure is never taken for a
    /// proposal that does not exist.
    [[nodiscard]] QCoro::Task<std::optional<ProposalItem>> getProposal(QString id) const;
    /// The counts of the votes cast so far on a proposal; every failure propagates.
    [[nodiscard]] QCoro::Task<TallyResult> getTally(QString proposalId) const;
    /// Nothing for 404 or 400; every other failure propagates, an unreadable reply included.
    [[nodiscard]] QCoro::Task<std::optional<ValidatorInfo>> getValidatorInfo(QString operatorAddress) const;
    /// 0 when the node answers 404.
    [[nodiscard]] QCoro::Task<Amount> getCollateral(QString address) const;
    /// An empty list when the node answers 404.
    [[nodiscard]] QCoro::Task<std::vector<UnbondingEntry>> getUnbondingCollateral(QString address) const;
    /// The hosts of the chain's active participants, at most maxParticipantHosts of them (a longer
    /// list is said once in the log); an empty list on any failure.
    [[nodiscard]] QCoro::Task<QStringList> fetchParticipantHosts() const;

    /// Transaction searches of `address`'s history, newest first, at most 50 results per
    /// request, read as its history records. They never fail: a request that fails, or answers
    /// something unreadable, adds no items and its failure is kept in the result. The
    /// two-request searches send both at once, join their answers and order them by height;
    /// one failed request does not stop the other.
    [[nodiscard]] QCoro::Task<TxSearchResult> getTxHistory(QString address) const;
    [[nodiscard]] QCoro::Task<TxSearchResult> getVoteTxHistory(QString address) const;
    [[nodiscard]] QCoro::Task<TxSearchResult> getUnjailTxHistory(QString address) const;
    [[nodiscard]] QCoro::Task<TxSearchResult> getGrantTxHistory(QString address) const;
    [[nodiscard]] QCoro::Task<TxSearchResult> getCollateralTxHistory(QString address) const;
    [[nodiscard]] QCoro::Task<TxSearchResult> getVestingRewards(QString address) const;
    [[nodiscard]] QCoro::Task<TxSearchResult> getContractTxHistory(QString address) const;

    /// Closes the client: later operations fail, those in flight run to their end.
    void dispose();

private:
    [[nodiscard]] QUrl restUrl(const QString& path) const;
    [[nodiscard]] QUrl searchUrl(const char* query, const QString& address) const;
    [[nodiscard]] QCoro::Task<TxSearchResult> search(TxSearchKind kind, QString address, const char* query) const;
    [[nodiscard]] QCoro::Task<TxSearchResult> searchTwice(
        TxSearchKind kind, QString address, const char* firstQuery, const char* secondQuery) const;

    QString m_baseUrl;
    bool m_proxyMode;
    QString m_restBaseUrl;
    QString m_rpcBaseUrl;
    NodeClientLimits m_limits;
    std::shared_ptr<HttpTransport> m_http;
};

} // namespace tesku

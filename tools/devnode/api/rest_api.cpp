/*
 * Answers the devnode's public HTTP paths from the Chain: a node status document, the current
 * epoch's participants, a few fixed HTML pages, and a REST surface for accounts, balances,
 * vesting, collateral, unbonding, proposals and tallies, validators, authz grants and
 * transactions. handle takes the non-REST paths first, strips an optional "/chain-api" prefix and
 * passes the rest to route. route sends a POST to the txs path to broadcast and answers every
 * other non-GET with 405. Read handlers are const and only query the ledger and tx index, while
 * broadcast submits into the chain. Arguments are checked first, so malformed input gives a 400
 * and unknown records a 404.
 */
#include "api/rest_api.h"

#include "api/reply_json.h"
#include "chain/addresses.h"
#include "chain/chain_crypto.h"
#include "chain/message_checks.h"

#include <QByteArray>

#include <array>

namespace tesku::devnode {

namespace {

// gRPC UNIMPLEMENTED, sent with HTTP 405 for methods the REST paths do not serve.
constexpr int grpcUnimplemented = 12;
// Page size used when no limit is given or a given limit is zero.
constexpr std::size_t defaultPageLimit = 100;

// Prefixes ending in "/" take one path segment after them. proposalsPath and txsPath end without a
// slash because their bare form is a list or search endpoint.
const QString accountsPath = QStringLiteral("/cosmos/auth/v1beta1/accounts/");
const QString spendablePath = QStringLiteral("/cosmos/bank/v1beta1/spendable_balances/");
const QString vestingPath = QStringLiteral("/brellwick/inference/streamvesting/total_vesting/");
const QString collateralPath = QStringLiteral("/brellwick/inference/collateral/collateral/");
const QString unbondingPath = QStringLiteral("/brellwick/inference/collateral/unbonding/");
const QString proposalsPath = QStringLiteral("/cosmos/gov/v1/proposals");
const QString validatorsPath = QStringLiteral("/cosmos/staking/v1beta1/validators/");
const QString txsPath = QStringLiteral("/cosmos/tx/v1beta1/txs");
const QString granterGrantsPath = QStringLiteral("/cosmos/authz/v1beta1/grants/granter/");

// Uppercase hex of the SHA-256 of the text. The status reply uses it to derive ids and hashes from
// fixed prefixes joined to chain values.
std::string hex(const std::string& text)
{
    return ChainCrypto::hexUpper(ChainCrypto::sha256(text));
}

// Serves the fixed landing pages; the title fills both <title> and <h1>.
HttpResponse page(const QByteArray& title)
{
    return HttpResponse { 200, "text/html; charset=utf-8",
        "<!doctype html><html><head><title>" + title + "</title></head><body><h1>" + title
            + "</h1><p>Placeholder page of the Tesku devnet.</p></body></html>" };
}

// Canonicalises an account address. On failure it fills error with a 400 and returns an empty
// optional, so callers just return error.
std::optional<std::string> accountArgument(const QString& text, HttpResponse& error)
{
    auto address = Addresses::canonicalAccount(text.toStdString());
    if (!address) {
        error = ReplyJson::badRequest("invalid address " + text.toStdString() + ": decoding bech32 failed");
    }
    return address;
}

// Offset and limit from "pagination.offset"/"pagination.limit" or the older "page"/"limit".
std::pair<std::size_t, std::size_t> window(const QUrlQuery& query)
{
    // A missing or non-numeric value fails toULongLong and gives the fallback.
    const auto read = [&query](const char* key, std::size_t fallback) {
        bool ok = false;
        const qulonglong value = query.queryItemValue(QString::fromLatin1(key)).toULongLong(&ok);
        return ok ? static_cast<std::size_t>(value) : fallback;
    };
    // pagination.limit wins over limit, which wins over the default. For example, limit=20 alone
    // gives 20, and pagination.limit=0 gives 0, which then becomes 100.
    std::size_t limit = read("pagination.limit", read("limit", defaultPageLimit));
    limit = limit == 0 ? defaultPageLimit : limit;
    const std::size_t page = read("page", 0);
    // page counts from 1 and is used only when pagination.offset is absent. page=3 with limit 20
    // gives offset 40; page 0 or no page gives 0.
    const std::size_t offset = read("pagination.offset", page > 0 ? (page - 1) * limit : 0);
    return { offset, limit };
}

// Proposal statuses by their wire number.
constexpr std::array<const char*, 6> proposalStatuses { "PROPOSAL_STATUS_UNSPECIFIED", "PROPOSAL_STATUS_DEPOSIT_PERIOD",
    "PROPOSAL_STATUS_VOTING_PERIOD", "PROPOSAL_STATUS_PASSED", "PROPOSAL_STATUS_REJECTED", "PROPOSAL_STATUS_FAILED" };

// Accepts a status as its wire number or its full name. Empty text returns 0, the unspecified
// status, which proposals treats as no filter. Anything else returns nullopt.
std::optional<int> proposalStatusFilter(const QString& text)
{
    if (text.isEmpty()) {
        return 0;
    }
    bool ok = false;
    const int number = text.toInt(&ok);
    // Numbers 0 to 5 are taken directly, so "2" selects the voting period. "7" fails here, is then
    // tried as a name, and is rejected.
    if (ok && number >= 0 && number < static_cast<int>(proposalStatuses.size())) {
        return number;
    }
    for (std::size_t i = 0; i < proposalStatuses.size(); ++i) {
        if (text == QLatin1String(proposalStatuses[i])) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

std::string proposalStatusName(int status)
{
    // The only caller passes values from proposalStatusFilter, which always lie inside the table.
    return proposalStatuses[static_cast<std::size_t>(status)];
}

} // namespace

RestApi::RestApi(Chain& chain)
    : m_chain(chain)
{
}

// faults belongs to the listener that received the request and is read only by the status reply.
HttpResponse RestApi::handle(const HttpRequest& request, const FaultSettings& faults)
{
    const QString& path = request.path;
    // Both status paths answer the same document, whatever the method.
    if (path == u"/status" || path == u"/chain-rpc/status") {
        return status(faults);
    }
    if (path == u"/v1/epochs/current/participants") {
        return participants();
    }
    if (path == u"/" || path == u"/terms/" || path == u"/privacy/" || path == u"/tracker/") {
        // The map is built once. at cannot throw, because the test above admits only its four
        // keys.
        static const std::map<QString, QByteArray> titles { { "/", "Tesku devnet" }, { "/terms/", "Terms of Use" },
            { "/privacy/", "Privacy Policy" }, { "/tracker/", "Tesku devnet tracker" } };
        return page(titles.at(path));
    }
    const QString chainApi = QStringLiteral("/chain-api");
    // Only "/chain-api/..." loses the prefix: "/chain-api/cosmos/gov/v1/proposals" routes as
    // "/cosmos/gov/v1/proposals". "/chain-api" alone is routed unchanged and matches nothing.
    return route(request, path.startsWith(chainApi + '/') ? path.mid(chainApi.size()) : path);
}

HttpResponse RestApi::route(const HttpRequest& request, const QString& path)
{
    // Broadcast is checked before the method test because it is the one POST the REST surface
    // accepts.
    if (path == txsPath && request.method == "POST") {
        return broadcast(request.body);
    }
    if (request.method != "GET") {
        return ReplyJson::error(405, grpcUnimplemented, "Method Not Allowed");
    }
    const auto tail = [&path](const QString& prefix) { return path.mid(prefix.size()); };
    // Matches exactly one non-empty segment after the prefix: "prefix/abc" matches, while "prefix"
    // followed only by its slash, or "prefix/abc/x", does not.
    const auto single = [&path](const QString& prefix) {
        return path.startsWith(prefix) && path.size() > prefix.size() && !path.mid(prefix.size()).contains('/');
    };
    if (single(accountsPath)) {
        return account(tail(accountsPath));
    }
    if (single(spendablePath)) {
        return spendableBalances(tail(spendablePath));
    }
    if (single(vestingPath)) {
        return totalVesting(tail(vestingPath));
    }
    if (single(collateralPath)) {
        return collateral(tail(collateralPath));
    }
    if (single(unbondingPath)) {
        return unbonding(tail(unbondingPath));
    }
    if (path == proposalsPath) {
        return proposals(request.query);
    }
    if (single(proposalsPath + '/')) {
        return proposal(tail(proposalsPath + '/'));
    }
    // The id is the text between the proposals prefix and "/tally", so ".../proposals/7/tally"
    // gives "7". ".../proposals/7/x/tally" gives an id containing a slash and is rejected.
    if (const QString tallySuffix = QStringLiteral("/tally"); path.endsWith(tallySuffix)) {
        const QString id = path.chopped(tallySuffix.size()).mid(proposalsPath.size() + 1);
        if (path.startsWith(proposalsPath + '/') && !id.isEmpty() && !id.contains('/')) {
            return tally(id);
        }
    }
    if (single(validatorsPath)) {
        return validator(tail(validatorsPath));
    }
    if (single(granterGrantsPath)) {
        return granterGrants(tail(granterGrantsPath));
    }
    // The bare txs path is a search driven by query parameters; a hash after the slash is a single
    // lookup.
    if (path == txsPath) {
        return searchTxs(request.query);
    }
    if (single(txsPath + '/')) {
        return txByHash(tail(txsPath + '/'));
    }
    return ReplyJson::notFound("Not Found");
}

HttpResponse RestApi::status(const FaultSettings& faults) const
{
    // The current block time is reported as both the latest and the earliest block time.
    const std::string height = std::to_string(m_chain.height());
    const std::string time = formatTimestamp(m_chain.blockSeconds(), 0);
    // The node id is the first 40 hex characters of a hash of the chain id, so it is identical on
    // every call for the same chain id.
    const std::string nodeId = hex("node:" + m_chain.chainId()).substr(0, 40);
    // Block and app hashes are hashes of the height text, so they change with every block without
    // real block data. catching_up is true if either the chain reports it or the listener's fault
    // settings force it.
    return ReplyJson::ok(Json { { "jsonrpc", "2.0" }, { "id", -1 },
        { "result",
            { { "node_info",
                  { { "protocol_version", { { "p2p", "8" }, { "block", "11" }, { "app", "0" } } }, { "id", nodeId },
                      { "listen_addr", "tcp://127.0.0.1:26656" }, { "network", m_chain.chainId() },
                      { "version", "0.38.12" }, { "channels", "40202122233038606100" }, { "moniker", "tesku-devnode" },
                      { "other", { { "tx_index", "on" }, { "rpc_address", "tcp://127.0.0.1:26657" } } } } },
                { "sync_info",
                    { { "latest_block_hash", hex("block:" + height) }, { "latest_app_hash", hex("app:" + height) },
                        { "latest_block_height", height }, { "latest_block_time", time },
                        { "earliest_block_hash", hex("block:1") }, { "earliest_app_hash", hex("app:1") },
                        { "earliest_block_height", "1" }, { "earliest_block_time", time },
                        { "catching_up", m_chain.catchingUp() || faults.catchingUp } } },
                { "validator_info",
                    { { "address", nodeId },
                        { "pub_key",
                            { { "type", "tendermint/PubKeyEd25519" }, { "value", toBase64(nodeId.substr(0, 32)) } } },
                        { "voting_power", "0" } } } } } });
}

HttpResponse RestApi::participants() const
{
    Json list = Json::array();
    // Each entry uses the participant's address as index and leaves validator_key and models
    // empty.
    for (const auto& participant : m_chain.participants()) {
        list.push_back(Json { { "index", participant.address }, { "validator_key", "" },
            { "weight", std::to_string(participant.weight) }, { "inference_url", participant.inferenceUrl },
            { "models", Json::array() } });
    }
    // The current epoch number serves as both epoch_group_id and epoch_id, and the creation height
    // is just the current height.
    const std::string epoch = std::to_string(m_chain.ledger().currentEpoch);
    return ReplyJson::ok(
        Json { { "active_participants",
                   { { "participants", std::move(list) }, { "epoch_group_id", epoch }, { "epoch_id", epoch },
                       { "created_at_block_height", std::to_string(m_chain.height()) } } },
            { "block_height", std::to_string(m_chain.height()) } });
}

HttpResponse RestApi::account(const QString& address) const
{
    HttpResponse error;
    const auto canonical = accountArgument(address, error);
    if (!canonical) {
        return error;
    }
    // A null result from knownAccount becomes a 404 that quotes the address as the client wrote
    // it.
    const Account* found = m_chain.ledger().knownAccount(*canonical);
    if (found == nullptr) {
        return ReplyJson::notFound("account " + address.toStdString() + " not found");
    }
    return ReplyJson::ok(Json { { "account", ReplyJson::account(*found) } });
}

HttpResponse RestApi::spendableBalances(const QString& address) const
{
    HttpResponse error;
    const auto canonical = accountArgument(address, error);
    if (!canonical) {
        return error;
    }
    // A zero balance gives an empty list and total "0"; any other balance gives one coin and total
    // "1".
    const Amount balance = m_chain.ledger().balanceOf(*canonical);
    Json balances = Json::array();
    if (balance > 0) {
        balances.push_back(coinJson(MessageChecks::denom, balance));
    }
    const std::string total = std::to_string(balances.size());
    return ReplyJson::ok(Json {
        { "balances", std::move(balances) }, { "pagination", { { "next_key", nullptr }, { "total", total } } } });
}

HttpResponse RestApi::totalVesting(const QString& address) const
{
    HttpResponse error;
    const auto canonical = accountArgument(address, error);
    if (!canonical) {
        return error;
    }
    // Unlike account, an unknown address is not an error here. It answers an empty total_amount,
    // as an account with no vesting does.
    const auto found = m_chain.ledger().accounts.find(*canonical);
    Json amounts = Json::array();
    if (found != m_chain.ledger().accounts.end() && found->second.vesting > 0) {
        amounts.push_back(coinJson(MessageChecks::denom, found->second.vesting));
    }
    return ReplyJson::ok(Json { { "total_amount", std::move(amounts) } });
}

HttpResponse RestApi::collateral(const QString& address) const
{
    HttpResponse error;
    const auto canonical = accountArgument(address, error);
    if (!canonical) {
        return error;
    }
    // The 404 covers only a missing entry; an entry of zero is still returned as a coin.
    const auto found = m_chain.ledger().collateral.find(*canonical);
    if (found == m_chain.ledger().collateral.end()) {
        return ReplyJson::notFound("collateral for participant " + *canonical + " not found");
    }
    return ReplyJson::ok(Json { { "amount", coinJson(MessageChecks::denom, found->second) } });
}

HttpResponse RestApi::unbonding(const QString& address) const
{
    HttpResponse error;
    const auto canonical = accountArgument(address, error);
    if (!canonical) {
        return error;
    }
    const auto found = m_chain.ledger().unbonding.find(*canonical);
    // An existing but empty unbonding list is treated like a missing one.
    if (found == m_chain.ledger().unbonding.end() || found->second.empty()) {
        return ReplyJson::notFound("no unbonding collateral for participant " + *canonical);
    }
    Json entries = Json::array();
    // Entries keep the ledger's order, and each repeats the canonical participant address.
    for (const auto& entry : found->second) {
        entries.push_back(
            Json { { "participant", *canonical }, { "amount", coinJson(MessageChecks::denom, entry.amount) },
                { "completion_epoch", std::to_string(entry.completionEpoch) } });
    }
    return ReplyJson::ok(Json { { "unbondings", std::move(entries) } });
}

HttpResponse RestApi::proposals(const QUrlQuery& query) const
{
    const auto filter = proposalStatusFilter(query.queryItemValue(QStringLiteral("proposal_status")));
    if (!filter) {
        return ReplyJson::badRequest("invalid proposal status");
    }
    // Matches are collected in the ledger's iteration order and possibly reversed before the
    // window applies, so with reverse set the offset counts from the far end.
    std::vector<const Proposal*> matches;
    for (const auto& [id, proposal] : m_chain.ledger().proposals) {
        if (*filter == 0 || proposal.status == proposalStatusName(*filter)) {
            matches.push_back(&proposal);
        }
    }
    // Reversal happens only for the exact text "true".
    if (query.queryItemValue(QStringLiteral("pagination.reverse")) == u"true") {
        std::reverse(matches.begin(), matches.end());
    }
    const auto [offset, limit] = window(query);
    Json list = Json::array();
    // With 5 matches, offset 2 and limit 2 give items 2 and 3; an offset past the end gives an
    // empty list.
    for (std::size_t i = offset; i < matches.size() && i < offset + limit; ++i) {
        list.push_back(ReplyJson::proposal(*matches[i]));
    }
    Json nextKey = nullptr;
    // While matches remain past the window, next_key is the id of the first one left out, written
    // as 8 big-endian bytes in Base64. Id 1 gives seven zero bytes followed by 0x01.
    if (offset + limit < matches.size()) {
        std::string key(8, '\0');
        for (std::size_t i = 0; i < 8; ++i) {
            key[7 - i] = static_cast<char>((matches[offset + limit]->id >> (8 * i)) & 0xff);
        }
        nextKey = toBase64(key);
    }
    return ReplyJson::ok(Json { { "proposals", std::move(list) },
        { "pagination", { { "next_key", nextKey }, { "total", std::to_string(matches.size()) } } } });
}

const Proposal* RestApi::findProposal(const QString& id, HttpResponse& error) const
{
    // A non-numeric id gives a 400 worded like the gateway's parse error; a numeric but unknown id
    // gives a 404.
    const auto number = parseUint64(id.toStdString());
    if (!number) {
        error = ReplyJson::badRequest("type mismatch, parameter: proposal_id, error: strconv.ParseUint: parsing \""
            + id.toStdString() + "\": invalid syntax");
        return nullptr;
    }
    const auto found = m_chain.ledger().proposals.find(*number);
    if (found == m_chain.ledger().proposals.end()) {
        error = ReplyJson::notFound("proposal " + id.toStdString() + " doesn't exist");
        return nullptr;
    }
    return &found->second;
}

HttpResponse RestApi::proposal(const QString& id) const
{
    HttpResponse error;
    const Proposal* found = findProposal(id, error);
    if (found == nullptr) {
        return error;
    }
    return ReplyJson::ok(Json { { "proposal", ReplyJson::proposal(*found) } });
}

HttpResponse RestApi::tally(const QString& proposalId) const
{
    HttpResponse error;
    const Proposal* found = findProposal(proposalId, error);
    if (found == nullptr) {
        return error;
    }
    // As the gov module answers: nothing counted before voting, the live counts during it, and
    // the final tally once it ended.
    if (found->status == proposalstatus::depositPeriod) {
        return ReplyJson::ok(Json { { "tally", ReplyJson::tally(Tally {}) } });
    }
    // Any status other than deposit or voting reads finalTally.
    const Tally& counts = found->status == proposalstatus::votingPeriod ? found->tally : found->finalTally;
    return ReplyJson::ok(Json { { "tally", ReplyJson::tally(counts) } });
}

HttpResponse RestApi::validator(const QString& address) const
{
    // The address is reduced to its id and rebuilt with Addresses::valoper, so the lookup uses the
    // canonical form instead of the text given.
    const auto id = Addresses::valoperId(address.toStdString());
    if (!id) {
        return ReplyJson::badRequest("invalid validator address " + address.toStdString() + ": decoding bech32 failed");
    }
    const auto found = m_chain.ledger().validators.find(Addresses::valoper(*id));
    if (found == m_chain.ledger().validators.end()) {
        return ReplyJson::notFound("validator " + address.toStdString() + " not found");
    }
    return ReplyJson::ok(Json { { "validator", ReplyJson::validator(found->second) } });
}

HttpResponse RestApi::granterGrants(const QString& address) const
{
    HttpResponse error;
    const auto granter = accountArgument(address, error);
    if (!granter) {
        return error;
    }
    // A devnet's grants fit on one page.
    Json list = Json::array();
    // Every grant in the ledger is scanned and those of other granters are skipped; next_key is
    // always null.
    for (const AuthzGrant& grant : m_chain.ledger().grants) {
        if (grant.granter != *granter) {
            continue;
        }
        // Each grant is written as a generic authorization of its message type, and an empty
        // expiration becomes JSON null.
        list.push_back(Json { { "granter", grant.granter }, { "grantee", grant.grantee },
            { "authorization",
                { { "@type", "/cosmos.authz.v1beta1.GenericAuthorization" }, { "msg", grant.msgTypeUrl } } },
            { "expiration", grant.expiration.empty() ? Json(nullptr) : Json(grant.expiration) } });
    }
    const std::string total = std::to_string(list.size());
    return ReplyJson::ok(
        Json { { "grants", std::move(list) }, { "pagination", { { "next_key", nullptr }, { "total", total } } } });
}

HttpResponse RestApi::txByHash(const QString& hash) const
{
    // Uppercasing lets lower-case hex from clients find the same entry; the 404 quotes the hash as
    // given.
    const std::string upper = hash.toUpper().toStdString();
    const IncludedTx* tx = m_chain.txIndex().find(upper);
    if (tx == nullptr) {
        return ReplyJson::notFound("tx not found: " + hash.toStdString());
    }
    return ReplyJson::ok(Json { { "tx", tx->tx }, { "tx_response", tx->response() } });
}

HttpResponse RestApi::searchTxs(const QUrlQuery& query) const
{
    // The query parameter takes precedence. Without it, repeated events parameters are joined, so
    // events=a&events=b becomes "a AND b".
    QString text = query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded);
    if (text.isEmpty()) {
        text = query.allQueryItemValues(QStringLiteral("events"), QUrl::FullyDecoded).join(QStringLiteral(" AND "));
    }
    if (text.isEmpty()) {
        return ReplyJson::badRequest("query cannot be empty");
    }
    std::string problem;
    // On failure TxQuery::parse explains why through problem, which becomes the 400 message.
    const auto parsed = TxQuery::parse(text.toStdString(), problem);
    if (!parsed) {
        return ReplyJson::badRequest(problem);
    }
    const QString order = query.queryItemValue(QStringLiteral("order_by"));
    // Descending order is requested by name or by wire number 2; anything else, including no
    // order_by, leaves it false.
    const bool newestFirst = order == u"ORDER_BY_DESC" || order == u"2";
    // The whole index is searched before offset and limit apply, so total counts every match, not
    // just this page.
    const auto matches = m_chain.txIndex().search(*parsed, newestFirst);
    const auto [offset, limit] = window(query);
    Json txs = Json::array();
    Json responses = Json::array();
    for (std::size_t i = offset; i < matches.size() && i < offset + limit; ++i) {
        txs.push_back(matches[i]->tx);
        responses.push_back(matches[i]->response());
    }
    // pagination is null, and total appears at the top level.
    return ReplyJson::ok(Json { { "txs", std::move(txs) }, { "tx_responses", std::move(responses) },
        { "pagination", nullptr }, { "total", std::to_string(matches.size()) } });
}

HttpResponse RestApi::broadcast(const QByteArray& body)
{
    // Parsing with exceptions off turns malformed JSON into a discarded value, which fails the
    // object test.
    const Json request = Json::parse(body.toStdString(), nullptr, false);
    if (!request.is_object()) {
        return ReplyJson::badRequest("invalid request body: not a JSON object");
    }
    const Json mode = request.value("mode", Json());
    // Only sync mode is accepted, by name or by wire number 2. A missing mode reads as null and is
    // rejected as well.
    if (mode != "BROADCAST_MODE_SYNC" && mode != 2) {
        return ReplyJson::badRequest("unsupported broadcast mode " + mode.dump() + "; use BROADCAST_MODE_SYNC");
    }
    if (!request.contains("tx_bytes") || !request["tx_bytes"].is_string()) {
        return ReplyJson::badRequest("invalid empty tx");
    }
    // Aborting on decoding errors makes any bad Base64 character fail the whole field instead of
    // being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromStdString(request["tx_bytes"].get<std::string>()), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return ReplyJson::badRequest("illegal base64 data in tx_bytes");
    }
    // An empty string decodes without error to no bytes, so emptiness needs its own check.
    if (decoded.decoded.isEmpty()) {
        return ReplyJson::badRequest("invalid empty tx");
    }
    // Only the check result comes back. The reply always has height 0 and empty logs and events,
    // and a non-zero code still arrives in a 200 reply.
    const CheckResult result = m_chain.submit(decoded.decoded.toStdString());
    return ReplyJson::ok(Json { { "tx_response",
        { { "height", "0" }, { "txhash", result.txhash }, { "codespace", result.codespace }, { "code", result.code },
            { "data", "" }, { "raw_log", result.rawLog }, { "logs", Json::array() }, { "info", "" },
            { "gas_wanted", "0" }, { "gas_used", "0" }, { "tx", nullptr }, { "timestamp", "" },
            { "events", Json::array() } } } });
}

} // namespace tesku::devnode

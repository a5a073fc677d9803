/*
 * Serves the dev node's admin HTTP operations, which let tests change state directly: the
 * listener's fault settings, an account's balance, collateral and sequence, a validator's jail
 * state, proposal fields, committing a block, and advancing the clock. handle dispatches by path
 * and method to one member per operation. The parsing helpers throw std::invalid_argument, which
 * handle turns into a bad-request reply, and a request matching no operation gets a not-found
 * reply. Ledger edits go through Chain::changeLedger, and blocks are committed through the
 * callback given at construction.
 */
#include "api/admin_api.h"

#include "api/reply_json.h"
#include "chain/addresses.h"
#include "chain/chain_json.h"

#include <stdexcept>

namespace tesku::devnode {

namespace {

const QString faultsPath = QStringLiteral("/admin/faults");
// Prefixes ending in a slash: the rest of the path after them is the address or id passed to the
// handler.
const QString adminAccountsPath = QStringLiteral("/admin/accounts/");
const QString adminValidatorsPath = QStringLiteral("/admin/validators/");
const QString adminProposalsPath = QStringLiteral("/admin/proposals/");
const QString blocksPath = QStringLiteral("/admin/blocks");
const QString clockPath = QStringLiteral("/admin/clock");

/// The text of `key` in `changes`, when given; anything but a text there is refused.
std::optional<std::string> optionalText(const Json& changes, const char* key)
{
    // An absent key yields nullopt; a present value that is not a text, such as {"title": 5},
    // throws.
    if (!changes.contains(key)) {
        return std::nullopt;
    }
    if (!changes[key].is_string()) {
        throw std::invalid_argument(std::string(key) + " must be a text");
    }
    return changes[key].get<std::string>();
}

/// The unsigned decimal text of `key` in `changes`, 0 when absent.
std::uint64_t countOf(const Json& changes, const char* key)
{
    const std::optional<std::string> text = optionalText(changes, key);
    // An absent key counts as 0; a present text is parsed, and text parseUint64 refuses throws
    // below.
    const std::optional<std::uint64_t> count = text ? parseUint64(*text) : std::uint64_t { 0 };
    if (!count) {
        throw std::invalid_argument(std::string(key) + " must be a decimal text");
    }
    return *count;
}

Json jsonBody(const QByteArray& body)
{
    // Parsed with no callback and exceptions off, so malformed JSON yields a discarded value that
    // fails the object check, just as a valid non-object such as [] does.
    Json json = Json::parse(body.toStdString(), nullptr, false);
    if (!json.is_object()) {
        throw std::invalid_argument("the body must be a JSON object");
    }
    return json;
}

} // namespace

// The chain and clock are held by reference and must outlive this object; commitBlock runs on POST
// /admin/blocks and after every clock advance.
AdminApi::AdminApi(Chain& chain, ChainClock& clock, std::function<void()> commitBlock)
    : m_chain(chain)
    , m_clock(clock)
    , m_commitBlock(std::move(commitBlock))
{
}

HttpResponse AdminApi::handle(const HttpRequest& request, HttpListener& listener)
{
    // Only std::invalid_argument becomes a bad request; other exceptions leave handle.
    try {
        // Matched for every method; faults itself decides which methods it accepts.
        if (request.path == faultsPath) {
            return faults(request, listener);
        }
        // These prefixes accept only PUT; other methods fall through to the not-found reply.
        if (request.path.startsWith(adminAccountsPath) && request.method == "PUT") {
            return setAccount(request.path.mid(adminAccountsPath.size()), request.body);
        }
        if (request.path.startsWith(adminValidatorsPath) && request.method == "PUT") {
            return setValidator(request.path.mid(adminValidatorsPath.size()), request.body);
        }
        if (request.path.startsWith(adminProposalsPath) && request.method == "PUT") {
            return setProposal(request.path.mid(adminProposalsPath.size()), request.body);
        }
        if (request.path == blocksPath && request.method == "POST") {
            m_commitBlock();
            // The height is sent as decimal text.
            return ReplyJson::ok(Json { { "height", std::to_string(m_chain.height()) } });
        }
        if (request.path == clockPath && request.method == "POST") {
            return advanceClock(request.body);
        }
    } catch (const std::invalid_argument& error) {
        return ReplyJson::badRequest(error.what());
    }
    return ReplyJson::notFound("no admin operation " + request.method.toStdString() + " " + request.path.toStdString());
}

HttpResponse AdminApi::faults(const HttpRequest& request, HttpListener& listener)
{
    // PUT replaces the settings from the body, DELETE resets them to the defaults, GET only reads
    // them; the reply shows the state after any change, with the held request count.
    if (request.method == "PUT") {
        listener.setFaults(FaultSettings::fromJson(jsonBody(request.body)));
    } else if (request.method == "DELETE") {
        listener.setFaults(FaultSettings {});
    } else if (request.method != "GET") {
        return ReplyJson::error(405, 12, "Method Not Allowed");
    }
    return ReplyJson::ok(Json { { "listener", listener.name().toStdString() }, { "faults", listener.faults().toJson() },
        { "held_requests", listener.heldRequests() } });
}

HttpResponse AdminApi::setAccount(const QString& address, const QByteArray& body)
{
    // The address is canonicalized first so differently written forms of one account reach the
    // same ledger entry.
    const auto canonical = Addresses::canonicalAccount(address.toStdString());
    if (!canonical) {
        throw std::invalid_argument("not an account address: " + address.toStdString());
    }
    const Json changes = jsonBody(body);
    auto amountOf = [&changes](const char* key) -> std::optional<Amount> {
        if (!changes.contains(key)) {
            return std::nullopt;
        }
        // A value that is not a text is never read as a number; parseAmount's nullopt raises the
        // error.
        std::optional<Amount> amount = parseAmount(changes[key].is_string() ? changes[key].get<std::string>() : "");
        if (!amount) {
            throw std::invalid_argument(std::string(key) + " must be a decimal text");
        }
        return amount;
    };
    // Every field is parsed before changeLedger runs, so one bad field leaves the ledger
    // untouched.
    const std::optional<Amount> balance = amountOf("balance");
    const std::optional<Amount> collateral = amountOf("collateral");
    std::optional<std::uint64_t> sequence;
    if (changes.contains("sequence")) {
        sequence = parseUint64(changes["sequence"].is_string() ? changes["sequence"].get<std::string>() : "");
        if (!sequence) {
            throw std::invalid_argument("sequence must be a decimal text");
        }
    }
    m_chain.changeLedger([&](Ledger& ledger) {
        Account& account = ledger.touchAccount(*canonical);
        // Omitted fields keep their stored values; collateral is only written when given and never
        // removed here.
        account.balance = balance.value_or(account.balance);
        account.sequence = sequence.value_or(account.sequence);
        if (collateral) {
            ledger.collateral[*canonical] = *collateral;
        }
    });
    // Read back after the change so the reply shows the stored account, not the request.
    const Account& account = *m_chain.ledger().knownAccount(*canonical);
    return ReplyJson::ok(
        Json { { "account", ReplyJson::account(account) }, { "balance", formatAmount(account.balance) } });
}

HttpResponse AdminApi::setValidator(const QString& address, const QByteArray& body)
{
    // The operator address is rebuilt from the id below, so the ledger key is always the same form
    // whatever spelling the path used.
    const auto id = Addresses::valoperId(address.toStdString());
    if (!id) {
        throw std::invalid_argument("not a validator operator address: " + address.toStdString());
    }
    const Json changes = jsonBody(body);
    // jailed is required and must be a JSON boolean; jailed_until is optional.
    if (!changes.contains("jailed") || !changes["jailed"].is_boolean()) {
        throw std::invalid_argument("jailed must be true or false");
    }
    std::optional<std::int64_t> jailedUntil;
    if (const std::optional<std::string> until = optionalText(changes, "jailed_until")) {
        jailedUntil = parseTimestamp(*until);
        if (!jailedUntil) {
            throw std::invalid_argument("jailed_until must be an RFC 3339 time");
        }
    }
    const std::string operatorAddress = Addresses::valoper(*id);
    const bool jailed = changes["jailed"].get<bool>();
    m_chain.changeLedger([&](Ledger& ledger) {
        Validator& validator = ledger.validators[operatorAddress];
        validator.operatorAddress = operatorAddress;
        validator.jailed = jailed;
        // A deadline is stored only when jailing with a time; unjailing, or jailing without a
        // time, removes any earlier deadline.
        if (jailed && jailedUntil) {
            ledger.jailedUntil[operatorAddress] = *jailedUntil;
        } else {
            ledger.jailedUntil.erase(operatorAddress);
        }
    });
    return ReplyJson::ok(
        Json { { "validator", ReplyJson::validator(m_chain.ledger().validators.at(operatorAddress)) } });
}

HttpResponse AdminApi::setProposal(const QString& id, const QByteArray& body)
{
    const auto number = parseUint64(id.toStdString());
    // A bad id or unknown proposal returns a not-found reply rather than throwing, so it is not a
    // bad request.
    if (!number || !m_chain.ledger().proposals.contains(*number)) {
        return ReplyJson::notFound("no proposal " + id.toStdString());
    }
    const Json changes = jsonBody(body);
    const std::optional<std::string> status = optionalText(changes, "status");
    const std::optional<std::string> title = optionalText(changes, "title");
    const std::optional<std::string> votingEnd = optionalText(changes, "voting_end_time");
    // The time is only validated; the text is stored as given.
    if (votingEnd && !parseTimestamp(*votingEnd)) {
        throw std::invalid_argument("voting_end_time must be an RFC 3339 time");
    }
    m_chain.changeLedger([&](Ledger& ledger) {
        Proposal& proposal = ledger.proposals.at(*number);
        // Ending the voting by decree still leaves the counts it ended with.
        if (status && proposal.status == proposalstatus::votingPeriod && *status != proposalstatus::votingPeriod) {
            proposal.finalTally = proposal.tally;
        }
        // Omitted fields keep their values; the status text is not checked against any list.
        proposal.status = status.value_or(proposal.status);
        proposal.title = title.value_or(proposal.title);
        proposal.votingEndTime = votingEnd.value_or(proposal.votingEndTime);
    });
    return ReplyJson::ok(Json { { "proposal", ReplyJson::proposal(m_chain.ledger().proposals.at(*number)) } });
}

HttpResponse AdminApi::advanceClock(const QByteArray& body)
{
    const Json changes = jsonBody(body);
    // Both counts default to 0, so an empty object {} still commits one block without moving time
    // or epoch.
    const std::uint64_t seconds = countOf(changes, "advance_seconds");
    const std::uint64_t epochs = countOf(changes, "advance_epochs");
    // A century is far beyond any wait a test needs, and keeps the time within 64 bits.
    constexpr std::uint64_t maxAdvanceSeconds = 100ULL * 366 * 24 * 3600;
    // 100 x 366 x 24 x 3600 = 3,162,240,000 seconds, well inside int64, so the cast below cannot
    // overflow.
    if (seconds > maxAdvanceSeconds) {
        throw std::invalid_argument("advance_seconds must not exceed a century");
    }
    // The clock moves and the epoch grows before the commit, so the new block carries both.
    m_clock.advance(static_cast<std::int64_t>(seconds));
    m_chain.changeLedger([epochs](Ledger& ledger) { ledger.currentEpoch += epochs; });
    m_commitBlock();
    // The reply reports the new height, the block time and the current epoch, each as text.
    return ReplyJson::ok(
        Json { { "height", std::to_string(m_chain.height()) }, { "time", formatTimestamp(m_chain.blockSeconds(), 0) },
            { "epoch", std::to_string(m_chain.ledger().currentEpoch) } });
}

} // namespace tesku::devnode

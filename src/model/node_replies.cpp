/*
 * Parses node reply bodies into the record types declared in node_replies.h. Each public reader
 * opens a json::Document over the body and walks to the members it needs through the json helpers.
 * A member that yields nothing gets a neutral default, while a member present in an unusable form
 * throws Error through unexpectedShape. Shared helpers read coin lists, integer codes, timestamps,
 * tallies and proposals, so every query treats these shapes the same way.
 */
#include "model/node_replies.h"

#include "core/error.h"
#include "model/json_reader.h"
#include "model/node_url.h"

#include <QSet>
#include <QUrl>

#include <charconv>

namespace tesku {

namespace {

// Every shape failure goes through here, so the caller always gets an Error whose message has the
// same prefix.
[[noreturn]] void unexpectedShape(std::string_view what)
{
    throw Error("Unexpected reply from the node: " + std::string(what));
}

json::Object requireObject(json::Object& parent, std::string_view key)
{
    // Any empty result from objectField is a shape error here, unlike the readers that fall back
    // to a default.
    std::optional<json::Object> child = json::objectField(parent, key);
    if (!child) {
        unexpectedShape(std::string(key) + " is not an object");
    }
    return *child;
}

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Reads a whole decimal text as an unsigned 64-bit number; a reply that says otherwise is of
// an unexpected shape.
std::uint64_t requireUnsigned(json::Object& object, std::string_view key)
{
    const std::optional<std::string_view> text = json::textField(object, key);
    // When textField yields nothing the number reads 0; only text that is present but not a whole
    // decimal is refused.
    if (!text) {
        return 0;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars stops at the first non-digit, so the end check refuses "12a". A minus sign such
    // as "-1" is invalid input, a value past 18446744073709551615 gives a range error, and "" is
    // refused explicitly.
    if (error != std::errc {} || end != text->data() + text->size() || text->empty()) {
        unexpectedShape(std::string(key) + " is not a number");
    }
    return value;
}

std::int64_t requireCode(json::Object& object)
{
    const std::optional<json::Value> code = json::field(object, "code");
    // A reply without "code" counts as success, 0.
    if (!code) {
        return 0;
    }
    simdjson::ondemand::json_type type {};
    json::Value value = *code;
    // Only a JSON number token is accepted; a string "0" or a boolean fails the type test and
    // becomes a shape error.
    const std::optional<std::string_view> token
        = value.type().get(type) == simdjson::SUCCESS && type == simdjson::ondemand::json_type::number
        ? json::asText(value)
        : std::nullopt;
    const std::optional<std::int64_t> number = token ? json::parseInteger(*token) : std::nullopt;
    if (!number) {
        unexpectedShape("code is not an integer");
    }
    return *number;
}

// The first entry of a coin list whose denomination is ours; 0 when there is none.
Amount ntesku(json::Array coins)
{
    // A coin that is not an object fails the reply even if it is of another denomination. The
    // amount of a well-formed foreign coin is never read, and only the first matching entry
    // counts.
    for (auto element : coins) {
        std::optional<json::Object> coin = json::elementObject(element);
        if (!coin) {
            unexpectedShape("a coin is not an object");
        }
        // A missing denom yields an empty optional, which never equals the wanted one, so that
        // coin is skipped.
        if (json::textField(*coin, "denom") != std::optional<std::string_view>("ntesku")) {
            continue;
        }
        const std::optional<std::string_view> amount = json::textField(*coin, "amount");
        // A missing amount and an unparsable one both end as the same shape error.
        const std::optional<Amount> parsed = amount ? json::parseAmount(*amount) : std::nullopt;
        if (!parsed) {
            unexpectedShape("a coin amount is not a number");
        }
        return *parsed;
    }
    return 0;
}

std::optional<QDateTime> instantField(json::Object& object, std::string_view key)
{
    const std::optional<std::string_view> text = json::textField(object, key);
    if (!text) {
        return std::nullopt;
    }
    const QDateTime instant = QDateTime::fromString(toQString(*text), Qt::ISODateWithMs);
    // Text that is not an ISO date becomes nothing rather than an invalid QDateTime.
    return instant.isValid() ? std::optional<QDateTime>(instant) : std::nullopt;
}

TallyResult tallyFromJson(json::Object& tally)
{
    // Each count goes through amountField; per the header, an absent or non-numeric count reads 0.
    return TallyResult { json::amountField(tally, "yes_count"), json::amountField(tally, "abstain_count"),
        json::amountField(tally, "no_count"), json::amountField(tally, "no_with_veto_count") };
}

ProposalItem proposalFromJson(json::Object& object)
{
    ProposalItem proposal;
    proposal.id = json::stringField(object, "id");
    proposal.title = json::stringField(object, "title");
    proposal.summary = json::stringField(object, "summary");
    proposal.status = json::stringField(object, "status");
    proposal.proposer = json::stringField(object, "proposer");
    proposal.votingStartTime = instantField(object, "voting_start_time");
    proposal.votingEndTime = instantField(object, "voting_end_time");
    // Without a final tally, the proposal keeps its zero counts.
    if (std::optional<json::Object> tally = json::objectField(object, "final_tally_result")) {
        proposal.finalTallyResult = tallyFromJson(*tally);
    }
    if (std::optional<json::Array> messages = json::arrayField(object, "messages")) {
        for (auto element : *messages) {
            std::optional<json::Object> message = json::elementObject(element);
            if (message) {
                proposal.messageType = json::stringField(*message, "@type");
            }
            // Only the first message is looked at. The loop stops after it whether or not it was
            // an object, so a non-object first message leaves messageType empty.
            break;
        }
    }
    return proposal;
}

BroadcastResult broadcastFromJson(json::Object& response, const QString& fallbackHash)
{
    BroadcastResult result;
    result.code = requireCode(response);
    // The fallback hash fills in txhash when the reply omits it; a broadcast passes an empty one.
    result.txhash = json::stringField(response, "txhash", fallbackHash);
    result.rawLog = json::stringField(response, "raw_log");
    return result;
}

} // namespace

NodeStatus NodeReplies::nodeStatus(std::string_view body)
{
    json::Document reply(body);
    std::optional<json::Object> result = json::objectField(reply.root(), "result");
    // Some replies wrap the status in "result" and others do not; reading from the root in the
    // second case lets both shapes work.
    json::Object& status = result ? *result : reply.root();
    NodeStatus nodeStatus;
    if (std::optional<json::Object> nodeInfo = json::objectField(status, "node_info")) {
        nodeStatus.network = json::stringField(*nodeInfo, "network");
    }
    if (std::optional<json::Object> syncInfo = json::objectField(status, "sync_info")) {
        bool catchingUp = false;
        const std::optional<json::Value> flag = json::field(*syncInfo, "catching_up");
        // Only a JSON boolean true counts; a missing flag, a string or a number reads false.
        nodeStatus.catchingUp
            = flag && json::Value(*flag).get_bool().get(catchingUp) == simdjson::SUCCESS && catchingUp;
    }
    return nodeStatus;
}

AccountInfo NodeReplies::accountInfo(std::string_view body)
{
    json::Document reply(body);
    json::Object account = requireObject(reply.root(), "account");
    // A base account is flat, a module account nests "base_account", and the SDK's vesting
    // accounts nest it one level deeper; signing with the wrong numbers is always refused.
    std::optional<json::Object> inner = json::objectField(account, "base_account");
    if (!inner) {
        if (std::optional<json::Object> vesting = json::objectField(account, "base_vesting_account")) {
            inner = json::objectField(*vesting, "base_account");
        }
    }
    // A base account carries its numbers directly, so the account object itself is read when
    // neither nested form is found.
    json::Object& numbers = inner ? *inner : account;
    AccountInfo info;
    // A missing account_number or sequence reads 0, while a present but malformed one throws.
    info.accountNumber = requireUnsigned(numbers, "account_number");
    info.sequence = requireUnsigned(numbers, "sequence");
    return info;
}

Amount NodeReplies::spendableBalance(std::string_view body)
{
    json::Document reply(body);
    std::optional<json::Array> balances = json::arrayField(reply.root(), "balances");
    if (!balances) {
        unexpectedShape("balances is not a list");
    }
    return ntesku(*balances);
}

Amount NodeReplies::vesting(std::string_view body)
{
    json::Document reply(body);
    std::optional<json::Array> total = json::arrayField(reply.root(), "total_amount");
    // A missing total_amount reads 0, whereas a missing balances list is a shape error.
    return total ? ntesku(*total) : Amount {};
}

BroadcastResult NodeReplies::broadcastResult(std::string_view body)
{
    json::Document reply(body);
    json::Object response = requireObject(reply.root(), "tx_response");
    BroadcastResult result = broadcastFromJson(response, {});
    // A broadcast only reports admission to the mempool, so code 0 maps to pending, not included.
    result.status = result.code == 0 ? TxStatus::pending : TxStatus::failed;
    return result;
}

std::optional<BroadcastResult> NodeReplies::txByHash(std::string_view body, const QString& hash)
{
    json::Document reply(body);
    std::optional<json::Object> response = json::objectField(reply.root(), "tx_response");
    if (!response) {
        return std::nullopt;
    }
    // The asked-for hash is the fallback, so a reply without txhash is taken as this
    // transaction's.
    BroadcastResult result = broadcastFromJson(*response, hash);
    // A node that answers for another transaction has not told us anything about this one.
    if (result.txhash.compare(hash, Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    // A lookup reports the block's outcome, so code 0 here means included.
    result.status = result.code == 0 ? TxStatus::included : TxStatus::failed;
    return result;
}

std::vector<ProposalItem> NodeReplies::proposals(std::string_view body)
{
    json::Document reply(body);
    std::vector<ProposalItem> proposals;
    if (std::optional<json::Array> list = json::arrayField(reply.root(), "proposals")) {
        for (auto element : *list) {
            // The check runs before each push, so exactly maxPageItems entries pass and one more
            // throws.
            if (proposals.size() == maxPageItems) {
                unexpectedShape("more proposals than asked for");
            }
            std::optional<json::Object> proposal = json::elementObject(element);
            if (!proposal) {
                unexpectedShape("a proposal is not an object");
            }
            proposals.push_back(proposalFromJson(*proposal));
        }
    }
    return proposals;
}

std::optional<ProposalItem> NodeReplies::proposal(std::string_view body)
{
    json::Document reply(body);
    std::optional<json::Object> proposal = json::objectField(reply.root(), "proposal");
    return proposal ? std::optional<ProposalItem>(proposalFromJson(*proposal)) : std::nullopt;
}

TallyResult NodeReplies::tally(std::string_view body)
{
    json::Document reply(body);
    json::Object counts = requireObject(reply.root(), "tally");
    return tallyFromJson(counts);
}

std::optional<ValidatorInfo> NodeReplies::validatorInfo(std::string_view body)
{
    json::Document reply(body);
    // A non-zero code means the node could not answer the query, which is a neutral "nothing"
    // rather than an error.
    if (requireCode(reply.root()) != 0) {
        return std::nullopt;
    }
    std::optional<json::Object> validator = json::objectField(reply.root(), "validator");
    if (!validator) {
        return std::nullopt;
    }
    // Only the boolean true counts: a text "true" is not the chain's answer.
    bool jailed = false;
    const std::optional<json::Value> flag = json::field(*validator, "jailed");
    return ValidatorInfo { flag && json::Value(*flag).get_bool().get(jailed) == simdjson::SUCCESS && jailed };
}

Amount NodeReplies::collateral(std::string_view body)
{
    json::Document reply(body);
    std::optional<json::Object> amount = json::objectField(reply.root(), "amount");
    // Either missing level reads 0; only text that is present but unparsable throws.
    if (!amount) {
        return 0;
    }
    const std::optional<std::string_view> text = json::textField(*amount, "amount");
    if (!text) {
        return 0;
    }
    const std::optional<Amount> parsed = json::parseAmount(*text);
    if (!parsed) {
        unexpectedShape("the collateral amount is not a number");
    }
    return *parsed;
}

std::vector<UnbondingEntry> NodeReplies::unbondingCollateral(std::string_view body)
{
    json::Document reply(body);
    std::vector<UnbondingEntry> entries;
    if (std::optional<json::Array> list = json::arrayField(reply.root(), "unbondings")) {
        for (auto element : *list) {
            std::optional<json::Object> entry = json::elementObject(element);
            if (!entry) {
                unexpectedShape("an unbonding entry is not an object");
            }
            UnbondingEntry unbonding;
            // An entry without an amount object keeps a default Amount, and a missing
            // completion_epoch reads 0.
            if (std::optional<json::Object> coin = json::objectField(*entry, "amount")) {
                unbonding.amount = json::amountField(*coin, "amount");
            }
            unbonding.completionEpoch = json::integerField(*entry, "completion_epoch").value_or(0);
            entries.push_back(std::move(unbonding));
        }
    }
    return entries;
}

ParticipantHosts NodeReplies::participantHosts(std::string_view body)
{
    json::Document reply(body);
    ParticipantHosts found;
    std::optional<json::Object> active = json::objectField(reply.root(), "active_participants");
    std::optional<json::Array> participants = active ? json::arrayField(*active, "participants") : std::nullopt;
    // A reply without active_participants or participants gives no hosts and is not marked
    // truncated.
    if (!participants) {
        return found;
    }
    QSet<QString> seen;
    for (auto element : *participants) {
        std::optional<json::Object> participant = json::elementObject(element);
        if (!participant) {
            unexpectedShape("a participant is not an object");
        }
        const std::optional<QString> url = nodeBaseUrl(json::stringField(*participant, "inference_url"));
        const QString host = url ? QUrl(*url).host() : QString();
        // Duplicates are judged by host alone, so two ports on the same host count once.
        if (host.isEmpty() || seen.contains(host)) {
            continue;
        }
        // The limit is checked only when a new distinct host arrives, so truncated is set only
        // when a further distinct host exists; duplicates and unusable entries after the limit
        // never set it.
        if (found.hosts.size() == maxParticipantHosts) {
            found.truncated = true;
            break;
        }
        seen.insert(host);
        found.hosts.append(host);
    }
    return found;
}

} // namespace tesku

#include "model/tx_search_response.h"

#include "core/error.h"
#include "model/json_reader.h"
#include "model/node_replies.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <utility>

// A reply is walked once, from its first byte to its last: every value the history needs is
// taken on the way, so the reply is never indexed twice nor read twice. What is taken stays a
// view into the parser's buffers until the walk ends and the records are made.

namespace tesku {

namespace {

using Text = std::optional<std::string_view>;
using JsonType = simdjson::ondemand::json_type;
using TextFields = std::vector<std::pair<std::string_view, std::string_view>>;

QString qstringOf(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool mentions(const Text& text, std::string_view part)
{
    return text && text->find(part) != std::string_view::npos;
}

Text lookUp(const TextFields& fields, std::string_view key)
{
    const auto found
        = std::find_if(fields.begin(), fields.end(), [key](const auto& field) { return field.first == key; });
    return found == fields.end() ? Text {} : Text(found->second);
}

/// The first coin of a list of coins, when the list starts with an object.
struct FirstCoin {
    Text amount;
    Text denom;
};

/// One message of a transaction: its scalar fields and the few nested ones the history reads.
struct TxMessage {
    TextFields texts;
    /// "amount" as a list of coins (a transfer) …
    std::optional<FirstCoin> coins;
    /// … or as one coin (collateral).
    Text coinAmount;
    /// "funds": the coins sent with a contract call.
    std::optional<FirstCoin> funds;
    /// "msg": a contract call's action, and the "amount" among its arguments.
    Text action;
    Text actionAmount;
    /// "msgs": the messages an authorization executes.
    std::vector<TxMessage> inner;

    [[nodiscard]] Text text(std::string_view key) const { return lookUp(texts, key); }
    [[nodiscard]] Text type() const { return text("@type"); }
};

/// A decoded transaction: its body's memo and messages, up to the first one that is no object.
struct TxBody {
    Text memo;
    std::vector<TxMessage> messages;
};

struct TxEvent {
    Text type;
    TextFields attributes;
};

/// An execution result ("tx_response").
struct TxOutcome {
    Text txhash;
    Text height;
    Text timestamp;
    bool success = true;
    /// Only kept for the searches that read them.
    std::vector<TxEvent> events;
};

/// The keys of a message the history reads as texts.
constexpr std::array messageTextKeys
    = { std::string_view("@type"), std::string_view("from_address"), std::string_view("to_address"),
          std::string_view("voter"), std::string_view("proposal_id"), std::string_view("option"),
          std::string_view("validator_addr"), std::string_view("validator_address"), std::string_view("granter"),
          std::string_view("grantee"), std::string_view("participant"), std::string_view("creator"),
          std::string_view("epoch_index"), std::string_view("sender"), std::string_view("contract") };

/// A field's key as the reply spells it, compared without copying it.
struct FieldKey {
    simdjson::ondemand::raw_json_string raw;

    bool operator==(std::string_view name) const noexcept { return raw.unsafe_is_equal(name); }

    /// The name among `names` this key is; nothing when none.
    template <std::size_t count> Text among(const std::array<std::string_view, count>& names) const noexcept
    {
        const auto found
            = std::find_if(names.begin(), names.end(), [this](std::string_view name) { return *this == name; });
        return found == names.end() ? Text {} : Text(*found);
    }
};

/// Walks one reply once, taking what the history needs. What it does not read it passes over
/// by its brackets, unchecked: a fault in a part nobody reads costs nothing, while one in a part
/// read, or a reply that breaks off, makes the whole reply unusable.
class ReplyWalk {
public:
    explicit ReplyWalk(TxSearchKind kind) noexcept
        : m_kind(kind)
    {
    }

    void readRoot(json::Object& root)
    {
        bool seenOutcomes = false;
        bool seenBodies = false;
        forEachField(root, [&](const FieldKey& key, json::Value value) {
            if (key == "tx_responses" && !seenOutcomes) {
                seenOutcomes = true;
                readEntries(value, [this](json::Object& entry) { outcomes.push_back(readOutcome(entry)); });
            } else if (key == "txs" && !seenBodies) {
                seenBodies = true;
                readEntries(value, [this](json::Object& entry) { bodies.push_back(readTx(entry)); });
            }
        });
    }

    /// The first fault met in the JSON; SUCCESS when there was none.
    simdjson::error_code fault = simdjson::SUCCESS;
    /// Why the reply, though well-formed, cannot be used; null when it can.
    const char* refusal = nullptr;
    std::vector<TxOutcome> outcomes;
    std::vector<TxBody> bodies;

private:
    void fail(simdjson::error_code error) noexcept
    {
        if (fault == simdjson::SUCCESS) {
            fault = error;
        }
    }

    /// Calls `onField(key, value)` for every field; the key is compared as written (a key
    /// spelt with escapes is one the history does not read).
    template <typename OnField> void forEachField(json::Object& object, OnField&& onField)
    {
        for (auto entry : object) {
            simdjson::ondemand::field field;
            if (const auto error = std::move(entry).get(field)) {
                return fail(error);
            }
            onField(FieldKey { field.key() }, field.value());
            if (fault) {
                return;
            }
        }
    }

    template <typename OnElement> void forEachElement(json::Array& array, OnElement&& onElement)
    {
        for (auto element : array) {
            json::Value value;
            if (const auto error = std::move(element).get(value)) {
                return fail(error);
            }
            onElement(value);
            if (fault) {
                return;
            }
        }
    }

    JsonType typeOf(json::Value value) noexcept
    {
        JsonType type {};
        fail(value.type().get(type));
        return type;
    }

    /// `value` as an object; nothing when it is something else.
    std::optional<json::Object> object(json::Value value)
    {
        json::Object found;
        if (typeOf(value) != JsonType::object || fault) {
            return std::nullopt;
        }
        fail(value.get_object().get(found));
        return fault ? std::nullopt : std::optional<json::Object>(found);
    }

    std::optional<json::Array> array(json::Value value)
    {
        json::Array found;
        if (typeOf(value) != JsonType::array || fault) {
            return std::nullopt;
        }
        fail(value.get_array().get(found));
        return fault ? std::nullopt : std::optional<json::Array>(found);
    }

    /// The text of a string, number or boolean (see json::asText); nothing for anything else.
    Text text(json::Value value)
    {
        const JsonType type = typeOf(value);
        if (type == JsonType::string) {
            std::string_view found;
            fail(value.get_string().get(found));
            return fault ? Text {} : Text(found);
        }
        if (type != JsonType::number && type != JsonType::boolean) {
            return std::nullopt;
        }
        // The token is taken before the check, which moves past it.
        const Text token = json::asText(value);
        bool flag = false;
        if (type == JsonType::boolean) {
            fail(value.get_bool().get(flag));
        }
        return token;
    }

    /// Every entry of a list of results, each of which must be an object.
    template <typename OnEntry> void readEntries(json::Value value, OnEntry&& onEntry)
    {
        std::optional<json::Array> list = array(value);
        if (!list) {
            return;
        }
        std::size_t count = 0;
        forEachElement(*list, [&](json::Value element) {
            if (++count > maxPageItems) {
                refusal = refusal ? refusal : "Transaction search reply holds more entries than asked for";
                return;
            }
            std::optional<json::Object> entry = object(element);
            if (!entry) {
                refusal = refusal ? refusal : "Transaction search reply holds an entry that is not an object";
                return;
            }
            onEntry(*entry);
        });
    }

    TxOutcome readOutcome(json::Object& entry)
    {
        TxOutcome outcome;
        forEachField(entry, [&](const FieldKey& key, json::Value value) {
            if (key == "txhash") {
                outcome.txhash = text(value);
            } else if (key == "height") {
                outcome.height = text(value);
            } else if (key == "timestamp") {
                outcome.timestamp = text(value);
            } else if (key == "code") {
                outcome.success = readCode(value);
            } else if (key == "events" && m_kind == TxSearchKind::vestingRewards) {
                outcome.events = readEvents(value);
            }
        });
        return outcome;
    }

    /// A missing or null code counts as 0; anything but the number 0 is a failure.
    bool readCode(json::Value value)
    {
        const JsonType type = typeOf(value);
        if (type == JsonType::number) {
            const Text token = json::asText(value);
            return token && json::parseInteger(*token) == 0;
        }
        bool isNull = false;
        if (type == JsonType::null) {
            fail(value.is_null().get(isNull));
            fail(isNull ? simdjson::SUCCESS : simdjson::N_ATOM_ERROR);
        }
        return isNull;
    }

    /// Calls `onObject` for each object of the list `value`; with `leadingOnly`, only for
    /// those before the first element that is not one.
    template <typename OnObject> void forEachObject(json::Value value, bool leadingOnly, OnObject&& onObject)
    {
        std::optional<json::Array> list = array(value);
        if (!list) {
            return;
        }
        bool listing = true;
        forEachElement(*list, [&](json::Value element) {
            std::optional<json::Object> found = listing ? object(element) : std::nullopt;
            listing = listing && (found || !leadingOnly);
            if (listing && found) {
                onObject(*found);
            }
        });
    }

    std::vector<TxEvent> readEvents(json::Value value)
    {
        std::vector<TxEvent> events;
        forEachObject(value, /*leadingOnly=*/true, [&](json::Object& event) {
            TxEvent& read = events.emplace_back();
            forEachField(event, [&](const FieldKey& key, json::Value field) {
                if (key == "type") {
                    read.type = text(field);
                } else if (key == "attributes") {
                    read.attributes = readAttributes(field);
                }
            });
        });
        return events;
    }

    TextFields readAttributes(json::Value value)
    {
        TextFields attributes;
        forEachObject(value, /*leadingOnly=*/true, [&](json::Object& attribute) {
            Text key;
            Text found;
            forEachField(attribute, [&](const FieldKey& name, json::Value field) {
                if (name == "key") {
                    key = text(field);
                } else if (name == "value") {
                    found = text(field);
                }
            });
            if (key && found) {
                attributes.emplace_back(*key, *found);
            }
        });
        return attributes;
    }

    TxBody readTx(json::Object& entry)
    {
        TxBody tx;
        forEachField(entry, [&](const FieldKey& key, json::Value value) {
            std::optional<json::Object> body = key == "body" ? object(value) : std::nullopt;
            if (!body) {
                return;
            }
            forEachField(*body, [&](const FieldKey& name, json::Value field) {
                if (name == "memo") {
                    tx.memo = text(field);
                } else if (name == "messages") {
                    tx.messages = readMessages(field, /*topLevel=*/true);
                }
            });
        });
        return tx;
    }

    /// The objects of a list of messages. At the top level only those before the first element
    /// that is not one count, and each may hold the messages it executes; below, every object
    /// counts and holds no more.
    std::vector<TxMessage> readMessages(json::Value value, bool topLevel)
    {
        std::vector<TxMessage> messages;
        forEachObject(value, /*leadingOnly=*/topLevel,
            [&](json::Object& message) { messages.push_back(readMessage(message, /*withInner=*/topLevel)); });
        return messages;
    }

    TxMessage readMessage(json::Object& object, bool withInner)
    {
        TxMessage message;
        forEachField(object, [&](const FieldKey& key, json::Value value) {
            if (key == "amount") {
                readAmount(value, message);
            } else if (key == "funds") {
                message.funds = readFirstCoin(value);
            } else if (key == "msg") {
                readCall(value, message);
            } else if (key == "msgs" && withInner) {
                message.inner = readMessages(value, /*topLevel=*/false);
            } else if (const Text name = key.among(messageTextKeys)) {
                if (const Text found = text(value)) {
                    message.texts.emplace_back(*name, *found);
                }
            }
        });
        return message;
    }

    void readAmount(json::Value value, TxMessage& message)
    {
        const JsonType type = typeOf(value);
        if (type == JsonType::array) {
            message.coins = readFirstCoin(value);
        } else if (std::optional<json::Object> coin = type == JsonType::object ? object(value) : std::nullopt) {
            message.coinAmount = readCoin(*coin).amount;
        }
    }

    std::optional<FirstCoin> readFirstCoin(json::Value value)
    {
        std::optional<json::Array> list = array(value);
        if (!list) {
            return std::nullopt;
        }
        // A list that starts with something else holds no coin worth reading.
        FirstCoin first;
        bool atFirst = true;
        forEachElement(*list, [&](json::Value element) {
            std::optional<json::Object> coin = atFirst ? object(element) : std::nullopt;
            if (coin) {
                first = readCoin(*coin);
            }
            atFirst = false;
        });
        return first;
    }

    FirstCoin readCoin(json::Object& coin)
    {
        FirstCoin read;
        forEachField(coin, [&](const FieldKey& key, json::Value value) {
            if (key == "amount") {
                read.amount = text(value);
            } else if (key == "denom") {
                read.denom = text(value);
            }
        });
        return read;
    }

    /// A contract call: its first key names the action, whose arguments may carry an amount.
    void readCall(json::Value value, TxMessage& message)
    {
        std::optional<json::Object> call = object(value);
        if (!call) {
            return;
        }
        for (auto entry : *call) {
            simdjson::ondemand::field field;
            std::string_view action;
            if (const auto error = std::move(entry).get(field)) {
                return fail(error);
            }
            if (const auto error = field.unescaped_key().get(action)) {
                return fail(error);
            }
            message.action = action;
            std::optional<json::Object> arguments = object(field.value());
            message.actionAmount = arguments ? readCoin(*arguments).amount : Text {};
            return;
        }
    }

    TxSearchKind m_kind;
};

/// The chain's "2024-05-01T10:00:00.123456789Z" without Qt's general parser, which costs more
/// than the rest of a record; any other form goes to that parser.
std::optional<QDateTime> chainTime(std::string_view text)
{
    const auto digits = [text](std::size_t at, std::size_t count) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (i >= text.size() || text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto at = [text](std::size_t i, char c) { return i < text.size() && text[i] == c; };
    const auto year = digits(0, 4);
    const auto month = digits(5, 2);
    const auto day = digits(8, 2);
    const auto hour = digits(11, 2);
    const auto minute = digits(14, 2);
    const auto second = digits(17, 2);
    std::size_t end = 19;
    int millis = 0;
    if (at(end, '.')) {
        std::size_t figures = 0;
        for (++end; end < text.size() && text[end] >= '0' && text[end] <= '9'; ++end, ++figures) {
            millis = figures < 3 ? millis * 10 + (text[end] - '0') : millis;
        }
        for (; figures < 3; ++figures) {
            millis *= 10;
        }
    }
    const bool plain = year && month && day && hour && minute && second && at(4, '-') && at(7, '-') && at(10, 'T')
        && at(13, ':') && at(16, ':') && at(end, 'Z') && end + 1 == text.size() && *hour < 24 && *minute < 60
        && *second < 60;
    const std::chrono::year_month_day date { std::chrono::year(plain ? *year : 0),
        std::chrono::month(plain ? static_cast<unsigned>(*month) : 0U),
        std::chrono::day(plain ? static_cast<unsigned>(*day) : 0U) };
    if (!plain || !date.ok()) {
        const QDateTime parsed = QDateTime::fromString(qstringOf(text), Qt::ISODateWithMs);
        return parsed.isValid() ? std::optional<QDateTime>(parsed) : std::nullopt;
    }
    const auto since = std::chrono::sys_days(date).time_since_epoch() + std::chrono::hours(*hour)
        + std::chrono::minutes(*minute) + std::chrono::seconds(*second) + std::chrono::milliseconds(millis);
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count(), Qt::UTC);
}

/// The parser and the padded copy of the reply, kept per thread so a refresh's replies reuse
/// their buffers.
struct ReplyBuffers {
    simdjson::ondemand::parser parser;
    std::string text;
};

ReplyBuffers& replyBuffers()
{
    thread_local ReplyBuffers buffers;
    return buffers;
}

} // namespace

/// Makes the records of a walked reply, by the kind of search it answers.
class TxHistoryReader {
public:
    TxHistoryReader(TxSearchKind kind, const QString& address)
        : m_kind(kind)
        , m_address(address)
        , m_wantedAddress(address.toStdString())
    {
    }

    TxHistoryItem read(const TxOutcome& outcome, const TxBody& body)
    {
        TxHistoryItem record;
        record.m_txhash = outcome.txhash ? qstringOf(*outcome.txhash) : QString();
        record.m_success = outcome.success;
        record.m_height = outcome.height ? json::parseInteger(*outcome.height).value_or(0) : 0;
        const std::optional<QDateTime> time = outcome.timestamp ? chainTime(*outcome.timestamp) : std::nullopt;
        record.m_timestamp = time ? *time : now();
        switch (m_kind) {
        case TxSearchKind::transfers:
            readTransfer(record, body);
            break;
        case TxSearchKind::vestingRewards:
            readVestingReward(record, outcome, body);
            break;
        case TxSearchKind::collateral:
            readCollateral(record, body);
            break;
        case TxSearchKind::grants:
            readGrant(record, body);
            break;
        case TxSearchKind::unjails:
            readUnjail(record, body);
            break;
        case TxSearchKind::votes:
            readVote(record, body);
            break;
        case TxSearchKind::contracts:
            readContract(record, body);
            break;
        }
        return record;
    }

private:
    static QString textOr(const Text& text, const QString& fallback = {}) { return text ? qstringOf(*text) : fallback; }

    static Amount amountOf(const Text& text) { return text ? json::parseAmount(*text).value_or(Amount {}) : Amount {}; }

    static const TxMessage* first(const TxBody& body)
    {
        return body.messages.empty() ? nullptr : &body.messages.front();
    }

    // Asked only for a record without a time, and then once per reply.
    const QDateTime& now()
    {
        if (!m_now) {
            m_now = QDateTime::currentDateTimeUtc();
        }
        return *m_now;
    }

    void readTransfer(TxHistoryItem& record, const TxBody& body)
    {
        const TxMessage* leading = first(body);
        if (leading && mentions(leading->type(), "MsgExecuteContract")) {
            return readContract(record, body);
        }
        record.m_type = TxType::send;
        record.m_memo = textOr(body.memo);
        const auto send = std::find_if(body.messages.begin(), body.messages.end(),
            [](const TxMessage& message) { return mentions(message.type(), "MsgSend"); });
        if (send != body.messages.end()) {
            record.m_from = textOr(send->text("from_address"));
            record.m_to = textOr(send->text("to_address"));
            if (send->coins) {
                record.m_amount = amountOf(send->coins->amount);
                record.m_denom = textOr(send->coins->denom, QStringLiteral("ntesku"));
            }
        }
        if (record.m_to == m_address) {
            record.m_type = TxType::receive;
        }
    }

    void readVote(TxHistoryItem& record, const TxBody& body)
    {
        record.m_type = TxType::vote;
        QString proposalId;
        if (const TxMessage* message = first(body)) {
            record.m_from = textOr(message->text("voter"));
            proposalId = textOr(message->text("proposal_id"));
            record.m_memo = textOr(message->text("option"));
        }
        record.m_to = QStringLiteral("Proposal #") + proposalId;
    }

    void readUnjail(TxHistoryItem& record, const TxBody& body)
    {
        record.m_type = TxType::unjail;
        if (const TxMessage* message = first(body)) {
            // The chain's JSON names the field validator_addr; older encodings validator_address.
            const Text validator = message->text("validator_addr");
            record.m_from = textOr(validator ? validator : message->text("validator_address"));
        }
    }

    void readGrant(TxHistoryItem& record, const TxBody& body)
    {
        record.m_type = TxType::grantPermissions;
        if (const TxMessage* message = first(body)) {
            record.m_from = textOr(message->text("granter"));
            record.m_to = textOr(message->text("grantee"));
        }
    }

    void readCollateral(TxHistoryItem& record, const TxBody& body)
    {
        record.m_type = TxType::collateralDeposit;
        for (const TxMessage& message : body.messages) {
            const Text type = message.type();
            const bool deposit = mentions(type, "MsgDepositCollateral");
            if (!deposit && !mentions(type, "MsgWithdrawCollateral")) {
                continue;
            }
            record.m_type = deposit ? TxType::collateralDeposit : TxType::collateralWithdraw;
            record.m_from = textOr(message.text("participant"));
            record.m_amount = amountOf(message.coinAmount);
            break;
        }
        record.m_to = record.m_from;
    }

    void readVestingReward(TxHistoryItem& record, const TxOutcome& outcome, const TxBody& body)
    {
        record.m_type = TxType::vestingReward;
        // A reward claim counts when its creator is this wallet; the last one found gives the epoch.
        const auto epochOfClaim = [&](const TxMessage& message) {
            if (mentions(message.type(), "MsgClaimRewards") && message.text("creator") == m_wantedAddress) {
                const Text epoch = message.text("epoch_index");
                record.m_epochIndex = epoch ? json::parseInteger(*epoch) : std::nullopt;
            }
        };
        for (const TxMessage& message : body.messages) {
            if (!mentions(message.type(), "MsgExec")) {
                epochOfClaim(message);
                continue;
            }
            std::for_each(message.inner.begin(), message.inner.end(), epochOfClaim);
        }
        for (const TxEvent& event : outcome.events) {
            if (event.type != std::string_view("vest_reward")) {
                continue;
            }
            // An attribute named twice counts with its last value.
            const auto last = [&event](std::string_view key) {
                const auto found = std::find_if(event.attributes.rbegin(), event.attributes.rend(),
                    [key](const auto& attribute) { return attribute.first == key; });
                return found == event.attributes.rend() ? Text {} : Text(found->second);
            };
            if (last("participant") != m_wantedAddress) {
                continue;
            }
            std::string digits;
            if (const Text amount = last("amount")) {
                std::copy_if(amount->begin(), amount->end(), std::back_inserter(digits),
                    [](char c) { return c >= '0' && c <= '9'; });
            }
            record.m_amount = std::max(record.m_amount, json::parseAmount(digits).value_or(Amount {}));
        }
        record.m_from = QStringLiteral("Epoch Reward");
        record.m_to = m_address;
    }

    void readContract(TxHistoryItem& record, const TxBody& body)
    {
        if (const TxMessage* message = first(body)) {
            record.m_from = textOr(message->text("sender"));
            record.m_to = textOr(message->text("contract"));
            const Amount funds = message->funds ? amountOf(message->funds->amount) : Amount {};
            record.m_amount = funds;
            record.m_memo = textOr(message->action);
            const std::optional<Amount> named
                = message->actionAmount ? json::parseAmount(*message->actionAmount) : std::nullopt;
            if (funds == 0 && named) {
                record.m_amount = *named;
            }
        }
        record.m_type = record.m_memo == QLatin1String("withdraw") ? TxType::contractWithdraw : TxType::contractDeposit;
    }

    TxSearchKind m_kind;
    const QString& m_address;
    std::string m_wantedAddress;
    std::optional<QDateTime> m_now;
};

std::vector<TxHistoryItem> readTxSearchReply(std::string_view body, TxSearchKind kind, const QString& address)
{
    ReplyBuffers& buffers = replyBuffers();
    buffers.text.reserve(body.size() + simdjson::SIMDJSON_PADDING);
    buffers.text.assign(body);
    const simdjson::padded_string_view padded(buffers.text.data(), body.size(), buffers.text.capacity());

    simdjson::ondemand::document document;
    json::Object root;
    if (buffers.parser.iterate(padded).get(document) != simdjson::SUCCESS
        || document.get_object().get(root) != simdjson::SUCCESS) {
        return {};
    }
    ReplyWalk walk(kind);
    walk.readRoot(root);
    // A walk that stopped short of the last bracket met a reply that breaks off.
    if (walk.fault || document.current_location().error() != simdjson::OUT_OF_BOUNDS) {
        // A reply that breaks off or is no JSON at all: nothing in it can be trusted.
        return {};
    }
    if (walk.refusal) {
        throw Error(walk.refusal);
    }
    TxHistoryReader reader(kind, address);
    const TxBody none;
    std::vector<TxHistoryItem> records;
    records.reserve(walk.outcomes.size());
    for (std::size_t i = 0; i < walk.outcomes.size(); ++i) {
        records.push_back(reader.read(walk.outcomes[i], i < walk.bodies.size() ? walk.bodies[i] : none));
    }
    return records;
}

std::vector<TxHistoryItem> joinTxHistory(std::vector<std::vector<TxHistoryItem>> lists)
{
    std::size_t total = 0;
    for (const std::vector<TxHistoryItem>& list : lists) {
        total += list.size();
    }
    std::vector<TxHistoryItem> joined;
    joined.reserve(total);
    QSet<QString> seen;
    seen.reserve(static_cast<qsizetype>(total));
    for (std::vector<TxHistoryItem>& list : lists) {
        for (TxHistoryItem& item : list) {
            if (!seen.contains(item.txhash())) {
                seen.insert(item.txhash());
                joined.push_back(std::move(item));
            }
        }
    }
    std::stable_sort(joined.begin(), joined.end(),
        [](const TxHistoryItem& a, const TxHistoryItem& b) { return a.height() > b.height(); });
    return joined;
}

std::vector<TxHistoryItem> mergeTxHistory(TxHistoryResults results)
{
    std::vector<std::vector<TxHistoryItem>> lists;
    lists.reserve(7);
    for (std::vector<TxHistoryItem>* list : { &results.contracts, &results.vestingRewards, &results.collateral,
             &results.grants, &results.unjails, &results.votes, &results.transfers }) {
        lists.push_back(std::move(*list));
    }
    return joinTxHistory(std::move(lists));
}

} // namespace tesku

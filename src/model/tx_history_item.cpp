#include "model/tx_history_item.h"

#include "model/json_reader.h"

#include <algorithm>
#include <map>
#include <string>

namespace tesku {

QString txTypeName(TxType type)
{
    switch (type) {
    case TxType::send:
        return QStringLiteral("TxType.send");
    case TxType::receive:
        return QStringLiteral("TxType.receive");
    case TxType::vote:
        return QStringLiteral("TxType.vote");
    case TxType::unjail:
        return QStringLiteral("TxType.unjail");
    case TxType::grantPermissions:
        return QStringLiteral("TxType.grantPermissions");
    case TxType::collateralDeposit:
        return QStringLiteral("TxType.collateralDeposit");
    case TxType::collateralWithdraw:
        return QStringLiteral("TxType.collateralWithdraw");
    case TxType::vestingReward:
        return QStringLiteral("TxType.vestingReward");
    case TxType::contractDeposit:
        return QStringLiteral("TxType.contractDeposit");
    case TxType::contractWithdraw:
        return QStringLiteral("TxType.contractWithdraw");
    }
    return {};
}

/// Opens the two JSON texts of a search result and reads the header every record shares.
/// Uses this thread's parsers, so only one reader may be open per thread at a time.
class TxHistoryReader {
public:
    explicit TxHistoryReader(const TxSearchItem& item, TxType type)
    {
        record.m_type = type;
        if (responseParser().iterate(item.txResponse.text()).get(m_response) == simdjson::SUCCESS
            && m_response.get_object().get(m_responseRoot) == simdjson::SUCCESS) {
            m_hasResponse = true;
            readHeader();
        }
        if (!record.m_timestamp.isValid()) {
            // In UTC: the local clock would look up the time zone again for every record.
            record.m_timestamp = QDateTime::currentDateTimeUtc();
        }
        m_hasTx = txParser().iterate(item.tx.text()).get(m_tx) == simdjson::SUCCESS
            && m_tx.get_object().get(m_txRoot) == simdjson::SUCCESS;
    }

    TxHistoryReader(const TxHistoryReader&) = delete;
    TxHistoryReader& operator=(const TxHistoryReader&) = delete;
    TxHistoryReader(TxHistoryReader&&) = delete;
    TxHistoryReader& operator=(TxHistoryReader&&) = delete;
    ~TxHistoryReader() = default;

    TxHistoryItem record;

    /// The transaction's "body", or nothing.
    std::optional<json::Object> body() { return m_hasTx ? json::objectField(m_txRoot, "body") : std::nullopt; }

    /// The list under "body" → "messages", or nothing.
    std::optional<json::Array> messages()
    {
        std::optional<json::Object> txBody = body();
        return txBody ? json::arrayField(*txBody, "messages") : std::nullopt;
    }

    /// The first message, when it is an object.
    std::optional<json::Object> firstMessage()
    {
        std::optional<json::Array> list = messages();
        if (!list) {
            return std::nullopt;
        }
        for (auto element : *list) {
            return json::elementObject(element);
        }
        return std::nullopt;
    }

    /// The result's "events", or nothing.
    std::optional<json::Array> events()
    {
        return m_hasResponse ? json::arrayField(m_responseRoot, "events") : std::nullopt;
    }

private:
    static simdjson::ondemand::parser& responseParser()
    {
        thread_local simdjson::ondemand::parser parser;
        return parser;
    }

    static simdjson::ondemand::parser& txParser()
    {
        thread_local simdjson::ondemand::parser parser;
        return parser;
    }

    void readHeader()
    {
        record.m_txhash = json::stringField(m_responseRoot, "txhash");
        if (const std::optional<json::Value> code = json::field(m_responseRoot, "code")) {
            json::Value value = *code;
            bool isNull = false;
            if (value.is_null().get(isNull) != simdjson::SUCCESS || !isNull) {
                simdjson::ondemand::json_type type {};
                const bool isNumber
                    = value.type().get(type) == simdjson::SUCCESS && type == simdjson::ondemand::json_type::number;
                const std::optional<std::string_view> token = isNumber ? json::asText(value) : std::nullopt;
                record.m_success = token && json::parseInteger(*token) == 0;
            }
        }
        record.m_height = json::integerField(m_responseRoot, "height").value_or(0);
        if (const std::optional<std::string_view> time = json::textField(m_responseRoot, "timestamp")) {
            const QDateTime parsed = QDateTime::fromString(
                QString::fromUtf8(time->data(), static_cast<qsizetype>(time->size())), Qt::ISODateWithMs);
            if (parsed.isValid()) {
                record.m_timestamp = parsed;
            }
        }
    }

    simdjson::ondemand::document m_response;
    simdjson::ondemand::document m_tx;
    json::Object m_responseRoot;
    json::Object m_txRoot;
    bool m_hasResponse = false;
    bool m_hasTx = false;
};

namespace {

bool contains(const std::optional<std::string_view>& text, std::string_view part)
{
    return text && text->find(part) != std::string_view::npos;
}

std::optional<std::string_view> messageType(json::Object& message)
{
    return json::textField(message, "@type");
}

// Reads the first coin of a list of coins: its amount (0 when invalid) and denomination.
std::pair<Amount, QString> firstCoin(json::Array coins)
{
    for (auto element : coins) {
        std::optional<json::Object> coin = json::elementObject(element);
        if (!coin) {
            break;
        }
        const Amount amount = json::amountField(*coin, "amount");
        return { amount, json::stringField(*coin, "denom", QStringLiteral("ntesku")) };
    }
    return { Amount {}, QStringLiteral("ntesku") };
}

std::optional<std::string> firstMessageType(const TxSearchItem& item)
{
    TxHistoryReader reader(item, TxType::send);
    std::optional<json::Object> message = reader.firstMessage();
    const std::optional<std::string_view> type = message ? messageType(*message) : std::nullopt;
    return type ? std::optional<std::string>(*type) : std::nullopt;
}

} // namespace

bool TxHistoryItem::isReceive(const QString& address) const
{
    return m_type == TxType::vestingReward || m_to == address;
}

TxHistoryItem TxHistoryItem::withType(TxType type) const
{
    TxHistoryItem copy = *this;
    copy.m_type = type;
    return copy;
}

TxHistoryItem TxHistoryItem::fromTxResponse(const TxSearchItem& item)
{
    const std::optional<std::string> firstType = firstMessageType(item);
    if (firstType && firstType->find("MsgExecuteContract") != std::string::npos) {
        return fromContractTx(item);
    }
    TxHistoryReader reader(item, TxType::send);
    std::optional<json::Object> body = reader.body();
    if (!body) {
        return reader.record;
    }
    reader.record.m_memo = json::stringField(*body, "memo");
    std::optional<json::Array> messages = json::arrayField(*body, "messages");
    if (!messages) {
        return reader.record;
    }
    for (auto element : *messages) {
        std::optional<json::Object> message = json::elementObject(element);
        if (!message) {
            break;
        }
        if (!contains(messageType(*message), "MsgSend")) {
            continue;
        }
        reader.record.m_from = json::stringField(*message, "from_address");
        reader.record.m_to = json::stringField(*message, "to_address");
        if (std::optional<json::Array> coins = json::arrayField(*message, "amount")) {
            std::tie(reader.record.m_amount, reader.record.m_denom) = firstCoin(*coins);
        }
        break;
    }
    return reader.record;
}

TxHistoryItem TxHistoryItem::fromVoteTx(const TxSearchItem& item)
{
    TxHistoryReader reader(item, TxType::vote);
    QString proposalId;
    if (std::optional<json::Object> message = reader.firstMessage()) {
        reader.record.m_from = json::stringField(*message, "voter");
        proposalId = json::stringField(*message, "proposal_id");
        reader.record.m_memo = json::stringField(*message, "option");
    }
    reader.record.m_to = QStringLiteral("Proposal #") + proposalId;
    return reader.record;
}

TxHistoryItem TxHistoryItem::fromUnjailTx(const TxSearchItem& item)
{
    TxHistoryReader reader(item, TxType::unjail);
    if (std::optional<json::Object> message = reader.firstMessage()) {
        // The chain's JSON names the field validator_addr; older encodings validator_address.
        const std::optional<std::string_view> validator = json::textField(*message, "validator_addr");
        reader.record.m_from = validator
            ? QString::fromUtf8(validator->data(), static_cast<qsizetype>(validator->size()))
            : json::stringField(*message, "validator_address");
    }
    return reader.record;
}

TxHistoryItem TxHistoryItem::fromGrantTx(const TxSearchItem& item)
{
    TxHistoryReader reader(item, TxType::grantPermissions);
    if (std::optional<json::Object> message = reader.firstMessage()) {
        reader.record.m_from = json::stringField(*message, "granter");
        reader.record.m_to = json::stringField(*message, "grantee");
    }
    return reader.record;
}

TxHistoryItem TxHistoryItem::fromCollateralTx(const TxSearchItem& item)
{
    TxHistoryReader reader(item, TxType::collateralDeposit);
    if (std::optional<json::Array> messages = reader.messages()) {
        for (auto element : *messages) {
            std::optional<json::Object> message = json::elementObject(element);
            if (!message) {
                break;
            }
            const std::optional<std::string_view> type = messageType(*message);
            const bool deposit = contains(type, "MsgDepositCollateral");
            if (!deposit && !contains(type, "MsgWithdrawCollateral")) {
                continue;
            }
            reader.record.m_type = deposit ? TxType::collateralDeposit : TxType::collateralWithdraw;
            reader.record.m_from = json::stringField(*message, "participant");
            if (std::optional<json::Object> coin = json::objectField(*message, "amount")) {
                reader.record.m_amount = json::amountField(*coin, "amount");
            }
            break;
        }
    }
    reader.record.m_to = reader.record.m_from;
    return reader.record;
}

TxHistoryItem TxHistoryItem::fromVestingReward(const TxSearchItem& item, const QString& address)
{
    TxHistoryReader reader(item, TxType::vestingReward);
    const QByteArray wanted = address.toUtf8();
    const std::string_view wantedAddress(wanted.constData(), static_cast<std::size_t>(wanted.size()));

    // A reward claim counts when its creator is this wallet; the last one found gives the epoch.
    const auto epochOfClaim = [&](json::Object& message, const std::optional<std::string_view>& type) {
        if (contains(type, "MsgClaimRewards") && json::textField(message, "creator") == wantedAddress) {
            reader.record.m_epochIndex = json::integerField(message, "epoch_index");
        }
    };
    if (std::optional<json::Array> messages = reader.messages()) {
        for (auto element : *messages) {
            std::optional<json::Object> message = json::elementObject(element);
            if (!message) {
                break;
            }
            const std::optional<std::string_view> type = messageType(*message);
            if (!contains(type, "MsgExec")) {
                epochOfClaim(*message, type);
                continue;
            }
            std::optional<json::Array> inner = json::arrayField(*message, "msgs");
            if (!inner) {
                continue;
            }
            for (auto innerElement : *inner) {
                std::optional<json::Object> innerMessage = json::elementObject(innerElement);
                if (innerMessage) {
                    epochOfClaim(*innerMessage, messageType(*innerMessage));
                }
            }
        }
    }

    if (std::optional<json::Array> events = reader.events()) {
        for (auto element : *events) {
            std::optional<json::Object> event = json::elementObject(element);
            if (!event) {
                break;
            }
            if (json::textField(*event, "type") != std::optional<std::string_view>("vest_reward")) {
                continue;
            }
            std::map<std::string, std::string, std::less<>> attributes;
            if (std::optional<json::Array> list = json::arrayField(*event, "attributes")) {
                for (auto attributeElement : *list) {
                    std::optional<json::Object> attribute = json::elementObject(attributeElement);
                    if (!attribute) {
                        break;
                    }
                    const std::optional<std::string_view> key = json::textField(*attribute, "key");
                    const std::optional<std::string_view> text = json::textField(*attribute, "value");
                    if (key && text) {
                        attributes[std::string(*key)] = std::string(*text);
                    }
                }
            }
            const auto participant = attributes.find("participant");
            if (participant == attributes.end() || participant->second != wantedAddress) {
                continue;
            }
            const auto amountText = attributes.find("amount");
            std::string digits;
            if (amountText != attributes.end()) {
                std::copy_if(amountText->second.begin(), amountText->second.end(), std::back_inserter(digits),
                    [](char c) { return c >= '0' && c <= '9'; });
            }
            reader.record.m_amount = std::max(reader.record.m_amount, json::parseAmount(digits).value_or(Amount {}));
        }
    }
    reader.record.m_from = QStringLiteral("Epoch Reward");
    reader.record.m_to = address;
    return reader.record;
}

TxHistoryItem TxHistoryItem::fromContractTx(const TxSearchItem& item)
{
    TxHistoryReader reader(item, TxType::contractDeposit);
    if (std::optional<json::Object> message = reader.firstMessage()) {
        reader.record.m_from = json::stringField(*message, "sender");
        reader.record.m_to = json::stringField(*message, "contract");
        Amount funds;
        if (std::optional<json::Array> coins = json::arrayField(*message, "funds")) {
            funds = firstCoin(*coins).first;
        }
        reader.record.m_amount = funds;
        if (std::optional<json::Object> call = json::objectField(*message, "msg")) {
            for (auto entry : *call) {
                simdjson::ondemand::field pair;
                if (std::move(entry).get(pair) != simdjson::SUCCESS) {
                    break;
                }
                std::string_view action;
                if (pair.unescaped_key().get(action) != simdjson::SUCCESS) {
                    break;
                }
                reader.record.m_memo = QString::fromUtf8(action.data(), static_cast<qsizetype>(action.size()));
                std::optional<json::Object> arguments = json::asObject(pair.value());
                if (funds == 0 && arguments) {
                    if (const std::optional<std::string_view> amount = json::textField(*arguments, "amount")) {
                        if (const std::optional<Amount> parsed = json::parseAmount(*amount)) {
                            reader.record.m_amount = *parsed;
                        }
                    }
                }
                break;
            }
        }
    }
    reader.record.m_type
        = reader.record.m_memo == QLatin1String("withdraw") ? TxType::contractWithdraw : TxType::contractDeposit;
    return reader.record;
}

} // namespace tesku

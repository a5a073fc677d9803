/*
 * Builds the JSON pieces the node's replies share: ABCI events in a fixed attribute order, bank
 * transfer events, coins and per-message events. It also converts between epoch seconds and RFC
 * 3339 text through Qt's QDateTime, and encodes Base64 with QByteArray. The functions keep no
 * state.
 */
#include "chain/chain_json.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tesku::devnode {

Json makeEvent(std::string_view type, std::initializer_list<std::pair<std::string_view, std::string>> attributes)
{
    Json list = Json::array();
    for (const auto& [key, value] : attributes) {
        // Attributes keep the order of the initializer list, and every one is marked indexed.
        list.push_back(Json { { "key", key }, { "value", value }, { "index", true } });
    }
    return Json { { "type", type }, { "attributes", std::move(list) } };
}

void appendTransferEvents(Json& events, const std::string& from, const std::string& to, const std::string& coins)
{
    events.push_back(makeEvent("coin_spent", { { "spender", from }, { "amount", coins } }));
    events.push_back(makeEvent("coin_received", { { "receiver", to }, { "amount", coins } }));
    events.push_back(makeEvent("transfer", { { "recipient", to }, { "sender", from }, { "amount", coins } }));
    events.push_back(makeEvent("message", { { "sender", from } }));
}

Json messageEvent(std::string_view typeUrl, const std::string& sender, std::size_t index)
{
    // The module is the text between the first and second dots. In "/cosmos.bank.v1beta1.MsgSend"
    // the dots sit at 7 and 12, so substr(8, 4) gives "bank". With fewer than two dots the module
    // is empty.
    const auto first = typeUrl.find('.');
    const auto second = first == std::string_view::npos ? first : typeUrl.find('.', first + 1);
    const std::string module
        = second == std::string_view::npos ? std::string() : std::string(typeUrl.substr(first + 1, second - first - 1));
    return makeEvent("message",
        { { "action", std::string(typeUrl) }, { "sender", sender }, { "module", module },
            { "msg_index", std::to_string(index) } });
}

std::string coinText(const Amount& amount, std::string_view denom)
{
    return formatAmount(amount) + std::string(denom);
}

Json coinJson(std::string_view denom, const Amount& amount)
{
    return Json { { "denom", denom }, { "amount", formatAmount(amount) } };
}

std::string formatTimestamp(std::int64_t seconds, std::int32_t nanos)
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    std::string out = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
    if (nanos > 0) {
        // Pads to nine digits, then drops trailing "000" groups while more than three digits
        // remain. For 5000000 nanoseconds, "5000000" becomes "005000000", then "005000", then
        // "005". A value of zero adds no fraction.
        std::string fraction = std::to_string(nanos);
        fraction.insert(0, 9 - fraction.size(), '0');
        while (fraction.size() > 3 && fraction.compare(fraction.size() - 3, 3, "000") == 0) {
            fraction.resize(fraction.size() - 3);
        }
        out += "." + fraction;
    }
    return out + "Z";
}

std::optional<std::int64_t> parseTimestamp(std::string_view text)
{
    // Only a trailing 'Z' is accepted, so a time with a numeric offset such as "+00:00" is refused
    // before Qt parses it.
    if (text.empty() || text.back() != 'Z') {
        return std::nullopt;
    }
    const QDateTime time
        = QDateTime::fromString(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), Qt::ISODateWithMs);
    if (!time.isValid()) {
        return std::nullopt;
    }
    // Fractions of a second are discarded, and only whole seconds come back.
    return time.toSecsSinceEpoch();
}

std::string toBase64(std::string_view bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

} // namespace tesku::devnode

/*
 * Picks the balance to display, preferring current data over the last read. Formats the last
 * read's time as local hours and minutes whenever a last read is recorded.
 */
#include "ui/home/balance_text.h"

namespace tesku {

std::optional<BalanceModel> shownBalance(const AsyncValue<BalanceModel>& balance)
{
    if (balance.hasData()) {
        return balance.value();
    }
    if (const std::optional<LastRead<BalanceModel>>& lastRead = balance.lastRead()) {
        return lastRead->value;
    }
    return std::nullopt;
}

QString asOfText(const AsyncValue<BalanceModel>& balance)
{
    const std::optional<LastRead<BalanceModel>>& lastRead = balance.lastRead();
    if (!lastRead) {
        return {};
    }
    return QStringLiteral("as of ") + lastRead->readAt.toLocalTime().toString(QStringLiteral("HH:mm"));
}

} // namespace tesku

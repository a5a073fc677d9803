#pragma once

#include <QString>

namespace tesku::testing {

// The records the durability writer makes: numbered, with values of varying length so that
// commits span one page or several.
inline QString durabilityBox()
{
    return QStringLiteral("durability");
}

inline QString durabilityKey(int number)
{
    return QStringLiteral("record_%1").arg(number, 6, 10, QLatin1Char('0'));
}

inline QString durabilityValue(int number)
{
    return QStringLiteral("value %1;").arg(number).repeated(1 + (number * 37) % 600);
}

} // namespace tesku::testing

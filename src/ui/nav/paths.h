#pragma once

#include <QString>

/// The addresses one feature opens in another. A path that only its own feature opens is that
/// feature's constant, beside its routes.
namespace tesku::paths {

inline const QString home = QStringLiteral("/home");
inline const QString onboarding = QStringLiteral("/onboarding/create");
inline const QString pinLogin = QStringLiteral("/auth/pin");
inline const QString pinVerify = QStringLiteral("/auth/pin-verify");
inline const QString pinChange = QStringLiteral("/auth/pin-change");
inline const QString send = QStringLiteral("/send");
inline const QString receive = QStringLiteral("/receive");
inline const QString miners = QStringLiteral("/miners");
inline const QString settings = QStringLiteral("/settings");
inline const QString nodeSettings = QStringLiteral("/settings/nodes");

/// The page of the wallet `id`.
[[nodiscard]] inline QString wallet(const QString& id)
{
    return QStringLiteral("/wallet/") + id;
}

} // namespace tesku::paths

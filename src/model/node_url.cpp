/*
 * Turns user-typed node addresses into one canonical base URL, and builds base URLs from a host
 * and a port. Both go through QUrl, which handles parsing and formatting such as brackets around
 * IPv6 addresses.
 */
#include "model/node_url.h"

#include <QUrl>

namespace tesku {

std::optional<QString> nodeBaseUrl(const QString& typed)
{
    const QUrl url(typed.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool webScheme = scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
    // QUrl::port() gives -1 when no port is written, so only an explicit port 0 is refused here.
    const bool hostAndPortOnly = url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() && url.port() != 0
        && (url.path().isEmpty() || url.path() == QStringLiteral("/")) && !url.hasQuery() && !url.hasFragment();
    if (!webScheme || !hostAndPortOnly) {
        return std::nullopt;
    }
    QUrl base;
    base.setScheme(scheme);
    base.setHost(url.host().toLower());
    base.setPort(url.port());
    return base.toString();
}

QString nodeUrlOf(const QString& host, int port)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(port);
    return url.toString();
}

} // namespace tesku

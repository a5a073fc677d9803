#pragma once

#include <QString>

#include <optional>

namespace tesku {

/// The base URL of a node from what the user typed: "http" or "https", a host and an optional
/// port, nothing more. Scheme and host come out lower-case and a lone trailing "/" is dropped,
/// so that one node has one URL whichever way it was written. std::nullopt for anything else:
/// another scheme (the network stack would also open file:, data: and qrc: URLs), user info, a
/// path (every request would go below it), a query or a fragment.
[[nodiscard]] std::optional<QString> nodeBaseUrl(const QString& typed);

/// The plain-HTTP base URL of the node on `host` (a name, an IPv4 address or a bare IPv6
/// address) at `port`: an IPv6 address goes in brackets, as a URL needs it.
[[nodiscard]] QString nodeUrlOf(const QString& host, int port);

} // namespace tesku

#pragma once

#include <QByteArray>
#include <QString>
#include <QUrlQuery>

#include <optional>
#include <stdexcept>

namespace tesku::devnode {

/// One parsed HTTP/1.1 request.
struct HttpRequest {
    QByteArray method;
    /// The decoded path, without the query.
    QString path;
    QUrlQuery query;
    QByteArray body;
    bool keepAlive = true;
};

/// One HTTP reply.
struct HttpResponse {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;

    [[nodiscard]] bool isJson() const { return contentType == "application/json"; }
    /// The reply on the wire, with its length and connection headers.
    [[nodiscard]] QByteArray serialize(bool keepAlive) const;
};

/// A request the server cannot read; `status` is the HTTP status to answer with.
class HttpParseError : public std::runtime_error {
public:
    HttpParseError(int status, const char* reason)
        : std::runtime_error(reason)
        , m_status(status)
    {
    }
    [[nodiscard]] int status() const noexcept { return m_status; }

private:
    int m_status;
};

/// Takes complete requests off the front of a connection's input buffer. Bodies are read by
/// Content-Length only; heads beyond 16 KiB and bodies beyond 4 MiB are refused.
class HttpRequestReader {
public:
    HttpRequestReader() = delete;

    /// The first complete request in `buffer`, removed from it; nothing while it is still
    /// incomplete. Throws HttpParseError for a malformed or oversized request.
    [[nodiscard]] static std::optional<HttpRequest> take(QByteArray& buffer);
};

} // namespace tesku::devnode

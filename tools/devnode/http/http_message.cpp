/*
 * Frames HTTP/1.1 on a raw byte stream. take parses the first complete request off the front of a
 * buffer and leaves the buffer unchanged until the whole head and body have arrived. serialize
 * writes a response with length and connection headers. Limits are checked as soon as they can be
 * known, so an oversized head, or a body declared too large, is refused before it is fully
 * buffered.
 */
#include "http/http_message.h"

#include <QList>
#include <QUrl>

namespace tesku::devnode {

namespace {

constexpr qsizetype maxHeadSize = 16 * 1024;
constexpr qsizetype maxBodySize = 4 * 1024 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    default:
        // Statuses without a listed phrase still serialize, with this generic one.
        return "Status";
    }
}

} // namespace

QByteArray HttpResponse::serialize(bool keepAlive) const
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    return out + body;
}

std::optional<HttpRequest> HttpRequestReader::take(QByteArray& buffer)
{
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        // Without the blank line, a buffer past the head limit can never hold a valid head, so it
        // is refused now instead of growing.
        if (buffer.size() > maxHeadSize) {
            throw HttpParseError(431, "request head too large");
        }
        return std::nullopt;
    }
    if (headEnd > maxHeadSize) {
        throw HttpParseError(431, "request head too large");
    }
    // Splitting on '\n' leaves a '\r' at the end of each line, which the trims remove. The head
    // excludes the final blank line, so no empty line reaches the header loop.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        throw HttpParseError(400, "malformed request line");
    }
    HttpRequest request;
    request.method = requestLine[0];
    const QUrl target = QUrl::fromEncoded(requestLine[1]);
    // Only origin-form targets such as "/status?x=1" pass; an absolute URL is refused.
    if (!target.isValid() || !requestLine[1].startsWith('/')) {
        throw HttpParseError(400, "malformed request target");
    }
    request.path = target.path(QUrl::FullyDecoded);
    request.query = QUrlQuery(target.query(QUrl::FullyEncoded));
    // HTTP/1.1 defaults to keep-alive and 1.0 to close. A Connection header of keep-alive turns it
    // on, close turns it off, and any other value keeps the default.
    request.keepAlive = requestLine[2] == "HTTP/1.1";
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0) {
            throw HttpParseError(400, "malformed header");
        }
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            // A repeated Content-Length replaces the earlier one.
            contentLength = value.toLongLong(&ok);
            if (!ok || contentLength < 0) {
                throw HttpParseError(400, "malformed content length");
            }
        } else if (name == "transfer-encoding") {
            throw HttpParseError(411, "chunked bodies are not accepted");
        } else if (name == "connection") {
            const QByteArray lower = value.toLower();
            request.keepAlive = lower == "keep-alive" || (request.keepAlive && lower != "close");
        }
    }
    if (contentLength > maxBodySize) {
        throw HttpParseError(413, "request body too large");
    }
    // With a head ending at 50 and a length of 10, the request spans 50 + 4 + 10 = 64 bytes. With
    // fewer bytes present, the buffer is left for the next read.
    const qsizetype total = headEnd + 4 + contentLength;
    if (buffer.size() < total) {
        return std::nullopt;
    }
    request.body = buffer.mid(headEnd + 4, contentLength);
    buffer.remove(0, total);
    return request;
}

} // namespace tesku::devnode

#pragma once

#include <QByteArray>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <vector>

class QNetworkAccessManager;

namespace tesku {

/// The bounds every request to a node runs under, so a node that never answers or drips
/// bytes ends as an ordinary failure instead of holding its caller.
struct RequestLimits {
    /// From sending the request to the connection being made (Qt has no such setting).
    std::chrono::milliseconds connectTimeout { std::chrono::seconds(10) };
    /// The longest silence while the reply is on its way.
    std::chrono::milliseconds idleTimeout { std::chrono::seconds(10) };
    /// From start to the whole reply.
    std::chrono::milliseconds deadline { std::chrono::seconds(20) };
    /// The largest reply body accepted.
    qint64 maxReplyBytes = 8 * 1024 * 1024;
};

/// Bounded JSON requests over a few connection pools, taken in turn. Qt 6.4 opens at most six
/// connections per host for one QNetworkAccessManager and queues the seventh request, and a
/// node answers the requests of one connection one after the other, so a burst (a screen of
/// wallet cards, a history refresh) spreads over several managers to go out at once.
///
/// Closing it refuses new requests and lets those in flight run to their end (or their
/// bounds): aborting a broadcast after it was sent would leave the user not knowing whether it
/// reached the chain.
class HttpTransport {
public:
    /// How many managers share the requests: the requests to one host that can be on their way
    /// at once are six times as many.
    static constexpr std::size_t poolCount = 4;

    HttpTransport();
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;
    HttpTransport(HttpTransport&&) = delete;
    HttpTransport& operator=(HttpTransport&&) = delete;

    /// GETs `url` and returns the body of a 2xx reply. Throws HttpError for another status,
    /// NetworkError for every other failure of the exchange.
    [[nodiscard]] QCoro::Task<QByteArray> get(QUrl url, RequestLimits limits) const;

    /// POSTs `json` (Content-Type application/json) to `url`; as get.
    [[nodiscard]] QCoro::Task<QByteArray> post(QUrl url, QByteArray json, RequestLimits limits) const;

    /// Refuses every later request; those in flight finish and then release the pool.
    void close();

private:
    /// The manager the next request goes through.
    [[nodiscard]] std::shared_ptr<QNetworkAccessManager> nextManager() const;

    std::vector<std::shared_ptr<QNetworkAccessManager>> m_managers;
    mutable std::size_t m_next = 0;
};

} // namespace tesku

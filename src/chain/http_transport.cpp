/*
 * Sends bounded JSON GET and POST requests through a pool of QNetworkAccessManager objects taken
 * in turn. Each request runs in exchange, which holds its own share of the chosen manager and a
 * ReplyGuard that aborts the reply past the connect time, the deadline or the size cap. exchange
 * then turns the finished reply into its body or a NetworkError, HttpError or UndeliveredError.
 * close empties the pool, while requests in flight keep their manager.
 */
#include "chain/http_transport.h"

#include "chain/network_error.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <QCoroNetworkReply>

#include <string>

namespace tesku {

namespace {

/// Watches one reply and aborts it when it breaks a bound, remembering why.
class ReplyGuard : public QObject {
public:
    // The guard is a child of the reply, so it is deleted with it. The connect timer stops once
    // the request is sent, so it bounds only the connection; the deadline timer bounds the whole
    // exchange.
    ReplyGuard(QNetworkReply* reply, const RequestLimits& limits)
        : QObject(reply)
        , m_reply(reply)
        , m_maxBytes(limits.maxReplyBytes)
    {
        startTimer(m_connectTimer, limits.connectTimeout, "Connection timed out");
        startTimer(m_deadlineTimer, limits.deadline, "The node took too long to answer");
        connect(reply, &QNetworkReply::requestSent, &m_connectTimer, &QTimer::stop);
        connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyGuard::checkDeclaredSize);
        // Catches a body that outgrows the cap even when no Content-Length was sent, or the one
        // sent was too small.
        connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 /*total*/) {
            if (received > m_maxBytes) {
                fail("The node's reply is too large");
            }
        });
    }

    /// Why the guard aborted the reply; empty when it did not.
    [[nodiscard]] const QString& failure() const noexcept { return m_failure; }

private:
    void startTimer(QTimer& timer, std::chrono::milliseconds timeout, const char* reason)
    {
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, [this, reason] { fail(QString::fromLatin1(reason)); });
        timer.start(timeout);
    }

    // Runs when the headers arrive, so a reply that announces more than the cap is aborted before
    // its body is read.
    void checkDeclaredSize()
    {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_maxBytes) {
            fail(QStringLiteral("The node's reply is too large"));
        }
    }

    // Keeps only the first reason and aborts once; exchange reports this reason instead of the
    // abort's OperationCanceledError.
    void fail(const QString& reason)
    {
        if (m_failure.isEmpty()) {
            m_failure = reason;
            m_reply->abort();
        }
    }

    QNetworkReply* m_reply;
    qint64 m_maxBytes;
    QTimer m_connectTimer;
    QTimer m_deadlineTimer;
    QString m_failure;
};

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

enum class Method { get, post };

// Holds its own share of the manager, never the transport, so a transport closed or
// destroyed while the request is in flight leaves nothing dangling.
QCoro::Task<QByteArray> exchange(
    std::shared_ptr<QNetworkAccessManager> manager, Method method, QUrl url, QByteArray body, RequestLimits limits)
{
    if (!manager) {
        throw NetworkError("The connection to the node is closed");
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(limits.idleTimeout.count()));
    request.setRawHeader("Accept", "application/json");
    if (method == Method::post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    }
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(
        method == Method::get ? manager->get(request) : manager->post(request, body));
    const auto* guard = new ReplyGuard(reply.get(), limits);
    co_await qCoro(reply.get()).waitForFinished();

    // Checked first, since the guard's own aborts would otherwise be read as the idle time-out
    // below.
    if (!guard->failure().isEmpty()) {
        throw NetworkError(guard->failure().toStdString());
    }
    // A status outside 2xx takes precedence over the network error, so callers see the code, such
    // as 404; a reply with no status falls through to the switch.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        throw HttpError(status.toInt(), reply->errorString().toStdString());
    }
    switch (reply->error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
        throw UndeliveredError(reply->errorString().toStdString());
    // The seconds are rounded up: an idleTimeout of 10 000 ms reads as 10 s, and one of 1 500 ms
    // as 2 s.
    case QNetworkReply::OperationCanceledError:
        // Qt's own words for its transfer time-out, which say nothing to a person.
        throw NetworkError("The node did not answer within "
            + std::to_string(std::chrono::ceil<std::chrono::seconds>(limits.idleTimeout).count()) + " s");
    case QNetworkReply::RemoteHostClosedError:
        throw NetworkError("The node closed the connection");
    default:
        throw NetworkError(reply->errorString().toStdString());
    }
    co_return reply->readAll();
}

} // namespace

HttpTransport::HttpTransport()
{
    for (std::size_t i = 0; i < poolCount; ++i) {
        m_managers.push_back(std::make_shared<QNetworkAccessManager>());
    }
}

HttpTransport::~HttpTransport() = default;

QCoro::Task<QByteArray> HttpTransport::get(QUrl url, RequestLimits limits) const
{
    return exchange(nextManager(), Method::get, std::move(url), {}, limits);
}

QCoro::Task<QByteArray> HttpTransport::post(QUrl url, QByteArray json, RequestLimits limits) const
{
    return exchange(nextManager(), Method::post, std::move(url), std::move(json), limits);
}

std::shared_ptr<QNetworkAccessManager> HttpTransport::nextManager() const
{
    if (m_managers.empty()) {
        return nullptr;
    }
    // Advances before reading, so with four managers the first request takes index 1, then 2, 3,
    // 0; m_next is mutable because get and post are const.
    m_next = (m_next + 1) % m_managers.size();
    return m_managers[m_next];
}

// Drops only the transport's shares; each manager lives until the last request holding it ends.
void HttpTransport::close()
{
    m_managers.clear();
}

} // namespace tesku

/*
 * Serves one client socket. Incoming bytes are parsed into a queue of requests, and processNext
 * takes them one at a time: m_busy stays set until the reply is fully written, and finishReply
 * then moves on. Admin requests are answered at once. Chain requests are counted and then either
 * held forever under the hang fault, or answered immediately with the reply sent after the latency
 * and, if set, dripped out in chunks. A held connection never takes another request, and the
 * destructor returns its held count to the listener.
 */
#include "http/http_connection.h"

#include "http/http_listener.h"

#include <QRandomGenerator>
#include <QTimer>

#include <memory>

namespace tesku::devnode {

HttpConnection::HttpConnection(QTcpSocket* socket, HttpListener& listener, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_listener(listener)
{
    // The socket becomes a child so it is deleted with this object, and its disconnected signal in
    // turn deletes this object.
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readRequests);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // Bytes that arrived before these connections were made raise no later readyRead, so they are
    // read now.
    readRequests();
}

HttpConnection::~HttpConnection()
{
    if (m_held) {
        m_listener.changeHeldRequests(-1);
    }
}

void HttpConnection::readRequests()
{
    m_buffer += m_socket->readAll();
    try {
        while (auto request = HttpRequestReader::take(m_buffer)) {
            m_queue.push_back(std::move(*request));
        }
    } catch (const HttpParseError& error) {
        // Requests already parsed are dropped as well. The error reply goes out with Connection:
        // close and the socket is closed, because the rest of the buffer can no longer be framed.
        m_queue.clear();
        m_socket->write(HttpResponse { error.status(), "text/plain", error.what() }.serialize(false));
        m_socket->disconnectFromHost();
        return;
    }
    processNext();
}

void HttpConnection::processNext()
{
    if (m_busy || m_held || m_queue.empty()) {
        return;
    }
    m_busy = true;
    HttpRequest request = std::move(m_queue.front());
    m_queue.pop_front();
    // Admin replies skip the counting, the faults and the drip. They finish synchronously, so
    // processNext runs again before this call returns.
    if (HttpListener::isAdmin(request)) {
        write(m_listener.answer(request).serialize(request.keepAlive), !request.keepAlive, 0, 0);
        return;
    }
    m_listener.countChainRequest();
    const FaultSettings& faults = m_listener.faults();
    if (faults.hang) {
        // m_held is never cleared, so this request and every later one on the connection stay
        // unanswered until the client leaves.
        m_held = true;
        m_listener.changeHeldRequests(1);
        return;
    }
    // The request takes effect now; only its reply is late, so a client that stops waiting
    // still leaves a broadcast executed, as a real node does.
    HttpResponse response = answer(request);
    // The latency is taken from the settings now, but the drip is read when the timer fires. A
    // change made in between therefore alters the drip but not the wait.
    const bool late = faults.delays(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
    // Precise: a coarse timer may fire a twentieth early, and clients measure the delay.
    QTimer::singleShot(late ? faults.latencyMs : 0, Qt::PreciseTimer, this,
        [this, bytes = response.serialize(request.keepAlive), close = !request.keepAlive] {
            const FaultSettings& current = m_listener.faults();
            write(bytes, close, current.dripMs, current.dripBytes);
        });
}

HttpResponse HttpConnection::answer(const HttpRequest& request)
{
    const FaultSettings& faults = m_listener.faults();
    const QString pattern = QString::fromStdString(faults.failMatching);
    const bool failsByMatch = !pattern.isEmpty()
        && (request.path.contains(pattern) || request.query.toString(QUrl::FullyDecoded).contains(pattern));
    // A failMatching match fails the request before any handler runs. Otherwise a random draw
    // below failureRate fails it, so 0.25 fails about one request in four.
    if (failsByMatch || (faults.failureRate > 0 && QRandomGenerator::global()->generateDouble() < faults.failureRate)) {
        return HttpResponse { 500, "text/plain", "injected failure" };
    }
    HttpResponse response = m_listener.answer(request);
    if (faults.malformedJson && response.isJson()) {
        // serialize computes Content-Length from the cut body, so an 11-byte body goes out as 5
        // bytes with a matching length.
        response.body.truncate(response.body.size() / 2);
    }
    return response;
}

void HttpConnection::write(QByteArray bytes, bool close, int dripMs, int dripBytes)
{
    if (dripMs <= 0) {
        m_socket->write(bytes);
        finishReply(close);
        return;
    }
    // The rest of the reply travels with the timer; the connection owns the timer, so a client
    // that leaves ends the drip.
    auto rest = std::make_shared<QByteArray>(std::move(bytes));
    auto* timer = new QTimer(this);
    // With 10 bytes, dripBytes 3 and dripMs 50, chunks of 3, 3, 3 and 1 bytes leave at 50, 100,
    // 150 and 200 ms; the first chunk also waits one interval.
    connect(timer, &QTimer::timeout, this, [this, timer, rest, close, dripBytes] {
        m_socket->write(rest->left(dripBytes));
        rest->remove(0, dripBytes);
        if (rest->isEmpty()) {
            timer->stop();
            timer->deleteLater();
            finishReply(close);
        }
    });
    timer->start(dripMs);
}

void HttpConnection::finishReply(bool close)
{
    // Clearing m_busy before processNext lets the next queued request start. On close, the
    // disconnected signal later deletes the connection.
    m_busy = false;
    if (close) {
        m_socket->disconnectFromHost();
        return;
    }
    processNext();
}

} // namespace tesku::devnode

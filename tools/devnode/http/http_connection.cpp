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
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readRequests);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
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
    if (HttpListener::isAdmin(request)) {
        write(m_listener.answer(request).serialize(request.keepAlive), !request.keepAlive, 0, 0);
        return;
    }
    const FaultSettings& faults = m_listener.faults();
    if (faults.hang) {
        m_held = true;
        m_listener.changeHeldRequests(1);
        return;
    }
    QTimer::singleShot(faults.latencyMs, this, [this, request = std::move(request)] { reply(request); });
}

void HttpConnection::reply(const HttpRequest& request)
{
    const FaultSettings& faults = m_listener.faults();
    HttpResponse response;
    const QString pattern = QString::fromStdString(faults.failMatching);
    const bool failsByMatch = !pattern.isEmpty()
        && (request.path.contains(pattern) || request.query.toString(QUrl::FullyDecoded).contains(pattern));
    if (failsByMatch || (faults.failureRate > 0 && QRandomGenerator::global()->generateDouble() < faults.failureRate)) {
        response = HttpResponse { 500, "text/plain", "injected failure" };
    } else {
        response = m_listener.answer(request);
        if (faults.malformedJson && response.isJson()) {
            response.body.truncate(response.body.size() / 2);
        }
    }
    write(response.serialize(request.keepAlive), !request.keepAlive, faults.dripMs, faults.dripBytes);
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
    m_busy = false;
    if (close) {
        m_socket->disconnectFromHost();
        return;
    }
    processNext();
}

} // namespace tesku::devnode

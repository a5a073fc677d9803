#pragma once

#include "http/http_message.h"

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>

#include <deque>

namespace tesku::devnode {

class HttpListener;

/// One client connection: reads requests (keep-alive, one at a time in order) and writes the
/// replies through the listener's faults. Deletes itself when the client goes away.
class HttpConnection : public QObject {
public:
    HttpConnection(QTcpSocket* socket, HttpListener& listener, QObject* parent);
    ~HttpConnection() override;
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

private:
    void readRequests();
    void processNext();
    /// The reply the listener gives `request` through its faults.
    [[nodiscard]] HttpResponse answer(const HttpRequest& request);
    void write(QByteArray bytes, bool close, int dripMs, int dripBytes);
    void finishReply(bool close);

    QTcpSocket* m_socket;
    HttpListener& m_listener;
    QByteArray m_buffer;
    std::deque<HttpRequest> m_queue;
    bool m_busy = false;
    bool m_held = false;
};

} // namespace tesku::devnode

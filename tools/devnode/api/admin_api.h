#pragma once

#include "chain/chain.h"
#include "http/http_listener.h"

#include <functional>

namespace tesku::devnode {

/// The loopback-only control interface under "/admin/": fault settings of the listener the
/// request arrived on, state changes that force a chain refusal, and blocks on demand.
class AdminApi {
public:
    AdminApi(Chain& chain, std::function<void()> commitBlock);

    [[nodiscard]] HttpResponse handle(const HttpRequest& request, HttpListener& listener);

private:
    [[nodiscard]] static HttpResponse faults(const HttpRequest& request, HttpListener& listener);
    [[nodiscard]] HttpResponse setAccount(const QString& address, const QByteArray& body);
    [[nodiscard]] HttpResponse setValidator(const QString& address, const QByteArray& body);
    [[nodiscard]] HttpResponse setProposal(const QString& id, const QByteArray& body);

    Chain& m_chain;
    std::function<void()> m_commitBlock;
};

} // namespace tesku::devnode

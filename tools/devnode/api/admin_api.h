#pragma once

#include "chain/chain.h"
#include "chain_clock.h"
#include "http/http_listener.h"

#include <functional>

namespace tesku::devnode {

/// The loopback-only control interface under "/admin/": fault settings of the listener the
/// request arrived on, state changes that force a chain refusal, blocks on demand, and the
/// chain's time and epoch moved forward.
class AdminApi {
public:
    AdminApi(Chain& chain, ChainClock& clock, std::function<void()> commitBlock);

    [[nodiscard]] HttpResponse handle(const HttpRequest& request, HttpListener& listener);

private:
    [[nodiscard]] static HttpResponse faults(const HttpRequest& request, HttpListener& listener);
    [[nodiscard]] HttpResponse setAccount(const QString& address, const QByteArray& body);
    [[nodiscard]] HttpResponse setValidator(const QString& address, const QByteArray& body);
    [[nodiscard]] HttpResponse setProposal(const QString& id, const QByteArray& body);
    /// Moves the time and the epoch forward, then makes a block, so that whatever came due
    /// meanwhile (unbonding, the end of voting, a jail time) happens in it.
    [[nodiscard]] HttpResponse advanceClock(const QByteArray& body);

    Chain& m_chain;
    ChainClock& m_clock;
    std::function<void()> m_commitBlock;
};

} // namespace tesku::devnode

/*
 * Declares the governance list route and the proposal route, whose path is built by proposalPath
 * with the ":id" placeholder as its last segment. The proposal factory passes the matched "id"
 * text to the detail controller as it came, without parsing it. The list factory gives its
 * controller the providers' clock, which times the proposal cards.
 */
#include "ui/miners/governance/governance_routes.h"

#include "state/providers.h"
#include "ui/miners/governance/governance_controller.h"
#include "ui/miners/governance/proposal_detail_controller.h"
#include "ui/nav/paths.h"

namespace tesku::governance {

namespace {

std::unique_ptr<QObject> list(const ScreenContext& screen)
{
    Providers& providers = screen.providers;
    return std::make_unique<GovernanceController>(providers.proposals(), screen.router, providers.clock());
}

// The id is handed over as text; the controller decides whether it names a proposal number.
std::unique_ptr<QObject> proposal(const ScreenContext& screen)
{
    return std::make_unique<ProposalDetailController>(
        screen.providers, screen.router, screen.text(QStringLiteral("id")));
}

} // namespace

std::vector<Route> routes()
{
    const QString folder = QStringLiteral("miners/governance");
    return {
        { .path = listPath,
            .screen = "GovernanceScreen",
            .folder = folder,
            .controller = list,
            .parent = paths::miners },
        { .path = proposalPath(QStringLiteral(":id")),
            .screen = "ProposalDetailScreen",
            .folder = folder,
            .controller = proposal,
            .parent = listPath },
    };
}

} // namespace tesku::governance

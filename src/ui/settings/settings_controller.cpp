/*
 * Backs the settings hub. It moves to the node and security settings through the router, opens the
 * legal pages in the desktop browser, and builds the active node's subtitle from the nodes
 * notifier's state on every read.
 */
#include "ui/settings/settings_controller.h"

#include "state/nodes_notifier.h"
#include "ui/nav/paths.h"
#include "ui/nav/router.h"
#include "ui/settings/settings_routes.h"
#include "ui/widgets/node_text.h"
#include "ui/widgets/website.h"

#include <QDesktopServices>

namespace tesku {

SettingsController::SettingsController(NodesNotifier& nodes, Router& router, QObject* parent)
    : QObject(parent)
    , m_nodes(nodes)
    , m_router(router)
{
    // Every node state change is announced as a subtitle change, because the subtitle is worked
    // out on read rather than stored.
    connect(&m_nodes, &NodesNotifier::stateChanged, this, &SettingsController::nodeSubtitleChanged);
}

QString SettingsController::nodeSubtitle() const
{
    const std::optional<NodeModel>& active = m_nodes.state().activeNode();
    // With no active node the subtitle is an empty string.
    return active ? nodeSummary(*active) : QString();
}

void SettingsController::openNodeSettings()
{
    m_router.show(paths::nodeSettings);
}

void SettingsController::openSecuritySettings()
{
    m_router.show(settings::securityPath);
}

void SettingsController::openTerms() const
{
    // The result of openUrl is not checked, so a page that fails to open gives the screen no sign.
    QDesktopServices::openUrl(termsPage());
}

void SettingsController::openPrivacy() const
{
    QDesktopServices::openUrl(privacyPage());
}

void SettingsController::back()
{
    m_router.back();
}

} // namespace tesku

#include "ui/controllers/settings_controller.h"

#include "state/nodes_notifier.h"
#include "ui/node_text.h"
#include "ui/router.h"
#include "ui/website.h"

#include <QDesktopServices>

namespace tesku {

SettingsController::SettingsController(NodesNotifier& nodes, Router& router, QObject* parent)
    : QObject(parent)
    , m_nodes(nodes)
    , m_router(router)
{
    connect(&m_nodes, &NodesNotifier::stateChanged, this, &SettingsController::nodeSubtitleChanged);
}

QString SettingsController::nodeSubtitle() const
{
    const std::optional<NodeModel>& active = m_nodes.state().activeNode();
    return active ? nodeSummary(*active) : QString();
}

void SettingsController::openNodeSettings()
{
    m_router.show(QStringLiteral("/settings/nodes"));
}

void SettingsController::openSecuritySettings()
{
    m_router.show(QStringLiteral("/settings/security"));
}

void SettingsController::openTerms() const
{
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

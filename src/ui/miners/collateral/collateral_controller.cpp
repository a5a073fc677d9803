/*
 * Shows the active wallet's collateral and its unbonding entries from the shared collateral state,
 * and only while that state holds figures for the active wallet's address. Every getter reads the
 * state afresh, and changed is emitted on each state change. A change of active wallet also
 * triggers a new load. The first load is deferred to the event loop, and loads run detached, their
 * failures kept in the state for loadError.
 */
#include "ui/miners/collateral/collateral_controller.h"

#include "async/detached.h"
#include "state/collateral_notifier.h"
#include "state/providers.h"
#include "state/wallets_notifier.h"
#include "ui/miners/collateral/collateral_routes.h"
#include "ui/nav/router.h"
#include "ui/widgets/display_text.h"

#include <QTimer>

namespace tesku {

CollateralController::CollateralController(Providers& providers, Router& router, QObject* parent)
    : QObject(parent)
    , m_providers(providers)
    , m_router(router)
{
    connect(&m_providers.collateral(), &CollateralNotifier::stateChanged, this, &CollateralController::changed);
    // Emits first so stale figures hide at once, then loads the new wallet's figures.
    connect(&m_providers.wallets(), &WalletsNotifier::activeWalletChanged, this, [this] {
        Q_EMIT changed();
        refresh();
    });
    // After the screen's first frame: the page shows at once and the figures follow.
    QTimer::singleShot(0, this, &CollateralController::refresh);
}

bool CollateralController::loading() const
{
    return m_providers.collateral().state().isLoading();
}

bool CollateralController::collateralPending() const
{
    const CollateralState& state = m_providers.collateral().state();
    // A zero collateral during a reload is shown as pending rather than as a real zero.
    return state.isLoading() && (!figuresShown() || state.collateral() == 0);
}

QString CollateralController::collateral() const
{
    return figuresShown() ? tskText(m_providers.collateral().state().collateral()) : QString();
}

QVariantList CollateralController::unbonding() const
{
    QVariantList entries;
    if (!figuresShown()) {
        return entries;
    }
    for (const UnbondingEntry& entry : m_providers.collateral().state().unbonding()) {
        entries.append(QVariantMap { { QStringLiteral("amount"), tskText(entry.amount) },
            { QStringLiteral("completionEpoch"), QString::number(entry.completionEpoch) } });
    }
    return entries;
}

bool CollateralController::empty() const
{
    const CollateralState& state = m_providers.collateral().state();
    // Needs a finished load for this wallet, so neither a running load nor another account's
    // figures count as empty.
    return figuresShown() && !state.isLoading() && state.collateral() == 0 && state.unbonding().empty();
}

QString CollateralController::loadError() const
{
    const CollateralState& state = m_providers.collateral().state();
    // The error shows only when no figures of this wallet are on screen and no load runs, so a
    // failed reload behind valid figures stays hidden.
    if (figuresShown() || state.isLoading() || !state.error()) {
        return {};
    }
    return *state.error();
}

void CollateralController::refresh()
{
    // With no active wallet nothing is loaded.
    const QString address = activeAddress();
    if (!address.isEmpty()) {
        // The state keeps the load's failure, and the screen shows it.
        startDetached(this, m_providers.collateral().load(address), logFailure("Loading the collateral"));
    }
}

void CollateralController::deposit()
{
    m_router.show(collateral::depositPath);
}

void CollateralController::withdraw()
{
    m_router.show(collateral::withdrawPath);
}

void CollateralController::back()
{
    m_router.back();
}

QString CollateralController::activeAddress() const
{
    const std::optional<WalletModel>& active = m_providers.wallets().activeWallet();
    return active ? active->address() : QString();
}

bool CollateralController::figuresShown() const
{
    return m_providers.collateral().state().hasFiguresOf(activeAddress());
}

} // namespace tesku

/*
 * Builds the wallet's single route table by joining every feature's route list, in the fixed order
 * written below, into one vector, then wrapping it in a RouteTable. The table is a function-local
 * static, so it is built on the first call and every later caller gets a reference to the same
 * object.
 */
#include "ui/app/app_routes.h"

#include "ui/auth/auth_routes.h"
#include "ui/home/home_routes.h"
#include "ui/miners/collateral/collateral_routes.h"
#include "ui/miners/governance/governance_routes.h"
#include "ui/miners/grant/grant_routes.h"
#include "ui/miners/miners_routes.h"
#include "ui/miners/unjail/unjail_routes.h"
#include "ui/onboarding/onboarding_routes.h"
#include "ui/receive/receive_routes.h"
#include "ui/send/send_routes.h"
#include "ui/settings/settings_routes.h"

#include <initializer_list>

namespace tesku {

namespace {

// Appends each list in turn, keeping the order within and across lists. Duplicates are kept as
// they are, and an empty list adds nothing.
std::vector<Route> joined(std::initializer_list<std::vector<Route>> lists)
{
    std::vector<Route> all;
    for (const std::vector<Route>& list : lists) {
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

} // namespace

// The static is built once, on first use; C++ makes that initialisation thread-safe, and the
// reference stays valid for the rest of the run.
const RouteTable& appRouteTable()
{
    // A new feature adds its list here.
    static const RouteTable table(joined({
        onboarding::routes(),
        auth::routes(),
        home::routes(),
        send::routes(),
        receive::routes(),
        miners::routes(),
        collateral::routes(),
        grant::routes(),
        unjail::routes(),
        governance::routes(),
        settings::routes(),
    }));
    return table;
}

} // namespace tesku

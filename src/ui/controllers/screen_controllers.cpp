#include "ui/controllers/screen_controllers.h"

#include "state/providers.h"
#include "ui/controllers/pin_entry_controller.h"

namespace tesku {

ScreenControllers::ScreenControllers(Providers& providers, Router& router)
    : m_providers(providers)
    , m_router(router)
{
}

std::unique_ptr<QObject> ScreenControllers::make(const Page& page) const
{
    const QVariant mode = page.properties.value(QStringLiteral("mode"));
    if (mode.metaType() == QMetaType::fromType<PinMode>()) {
        return std::make_unique<PinEntryController>(mode.value<PinMode>(), m_providers.authService(),
            *m_providers.secureStorage(), m_providers.wallets(), m_router);
    }
    return nullptr;
}

} // namespace tesku

/*
 * Reports the desktop's colour preference through the portal Settings interface on the session
 * bus. start() subscribes to SettingChanged and then reads the current value asynchronously. Both
 * paths convert the value with fromPortalValue and emit schemeChanged. Without a session bus it
 * emits unknown once and does nothing more.
 */
#include "ui/widgets/color_scheme_portal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace tesku {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

} // namespace

void ColorSchemePortal::start()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Q_EMIT schemeChanged(ColorScheme::unknown);
        return;
    }
    // Subscribing before the Read means changes made while the Read is pending still arrive.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
        SLOT(onSettingChanged(QString, QString, QDBusVariant)));

    QDBusMessage read
        = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    read << appearanceGroup << colorSchemeKey;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        // Deferred so the watcher is freed only after this handler returns.
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        // An error reply, for example when no portal answers, gives unknown.
        Q_EMIT schemeChanged(reply.isError() ? ColorScheme::unknown : fromPortalValue(reply.value().variant()));
    });
}

ColorScheme ColorSchemePortal::fromPortalValue(const QVariant& value)
{
    // Read wraps the setting in one more variant than SettingChanged does.
    QVariant unwrapped = value;
    // For example, a Read reply of a variant holding a variant holding the number 1 unwraps to 1.
    while (unwrapped.metaType() == QMetaType::fromType<QDBusVariant>()) {
        unwrapped = unwrapped.value<QDBusVariant>().variant();
    }
    if (unwrapped.metaType() != QMetaType::fromType<uint>()) {
        return ColorScheme::unknown;
    }
    // Only 1 and 2 are mapped; any other number gives unknown.
    switch (unwrapped.toUInt()) {
    case 1:
        return ColorScheme::dark;
    case 2:
        return ColorScheme::light;
    default:
        return ColorScheme::unknown;
    }
}

void ColorSchemePortal::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    // All other settings changes are ignored.
    if (group == appearanceGroup && key == colorSchemeKey) {
        Q_EMIT schemeChanged(fromPortalValue(value.variant()));
    }
}

} // namespace tesku

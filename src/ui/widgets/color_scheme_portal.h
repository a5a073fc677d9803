#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QVariant>

namespace tesku {

/// The desktop's light or dark preference.
enum class ColorScheme { unknown, dark, light };

/// Follows the desktop's light/dark preference through the XDG desktop portal
/// (org.freedesktop.appearance color-scheme). Qt 6.4 offers no colour-scheme query of its own.
class ColorSchemePortal : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// Asks the portal once and then follows its changes. Without a session bus or a portal
    /// the answer is `unknown`.
    void start();

    /// Reads the portal's value (a uint, possibly inside D-Bus variants): 1 dark, 2 light,
    /// anything else unknown.
    [[nodiscard]] static ColorScheme fromPortalValue(const QVariant& value);

Q_SIGNALS:
    /// @brief The portal answered or reported a change.
    void schemeChanged(tesku::ColorScheme scheme);

private Q_SLOTS:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

} // namespace tesku

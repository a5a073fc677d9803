#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class NodesNotifier;
class Router;

/// The settings hub: the node settings with the active node's state, the security settings,
/// and the legal pages.
class SettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief The active node as "main (85ms)"; empty while there is none.
    Q_PROPERTY(QString nodeSubtitle READ nodeSubtitle NOTIFY nodeSubtitleChanged)

public:
    /// `nodes` and `router` must outlive the controller.
    SettingsController(NodesNotifier& nodes, Router& router, QObject* parent = nullptr);

    [[nodiscard]] QString nodeSubtitle() const;

    Q_INVOKABLE void openNodeSettings();
    Q_INVOKABLE void openSecuritySettings();
    /// Opens the terms of use in the system browser.
    Q_INVOKABLE void openTerms() const;
    /// Opens the privacy policy in the system browser.
    Q_INVOKABLE void openPrivacy() const;
    Q_INVOKABLE void back();

Q_SIGNALS:
    void nodeSubtitleChanged();

private:
    NodesNotifier& m_nodes;
    Router& m_router;
};

} // namespace tesku

#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class Router;

/// The host's hub: where every operation of a host starts.
class MinersController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")

public:
    explicit MinersController(Router& router, QObject* parent = nullptr);

    /// The chain tracker's dashboard.
    [[nodiscard]] static QUrl trackerUrl();

    Q_INVOKABLE void openCollateral();
    Q_INVOKABLE void openGrant();
    Q_INVOKABLE void openUnjail();
    Q_INVOKABLE void openGovernance();
    /// Opens the tracker's dashboard in the system browser.
    Q_INVOKABLE void openTracker() const;
    Q_INVOKABLE void back();

private:
    Router& m_router;
};

} // namespace tesku

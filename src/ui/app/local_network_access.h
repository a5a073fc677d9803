#pragma once

#include <QQmlNetworkAccessManagerFactory>

namespace tesku {

/// The QML engine's only way to the network, which leads nowhere outside the application:
/// every request for a URL other than the application's own resources and files (qrc:, file:,
/// data:) fails at once, before any connection. So no remote image or source, whoever wrote it
/// into a text, tells a stranger that the wallet was looked at, and from where.
class LocalNetworkAccessFactory final : public QQmlNetworkAccessManagerFactory {
public:
    /// Safe from any thread, as the engine requires: it keeps no state.
    QNetworkAccessManager* create(QObject* parent) override;
};

} // namespace tesku

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class Router;
class WalletsNotifier;

/// What the receive screen shows: the active wallet's name and address, or that there is none.
class ReceiveController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief False when there is no active wallet to receive into.
    Q_PROPERTY(bool hasWallet READ hasWallet NOTIFY changed)
    /// @brief The active wallet's name; empty without one.
    Q_PROPERTY(QString walletName READ walletName NOTIFY changed)
    /// @brief The active wallet's address; empty without one.
    Q_PROPERTY(QString address READ address NOTIFY changed)

public:
    /// `wallets` and `router` must outlive the controller.
    ReceiveController(WalletsNotifier& wallets, Router& router, QObject* parent = nullptr);

    [[nodiscard]] bool hasWallet() const;
    [[nodiscard]] QString walletName() const;
    [[nodiscard]] QString address() const;

    Q_INVOKABLE void back();

Q_SIGNALS:
    /// @brief The active wallet changed.
    void changed();

private:
    WalletsNotifier& m_wallets;
    Router& m_router;
};

} // namespace tesku

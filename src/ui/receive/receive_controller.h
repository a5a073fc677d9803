#pragma once

#include "state/wallets_notifier.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class Router;

/// What the receive screen shows: the active wallet's name and address, or that there is none.
/// The address shows only once it is confirmed against the wallet's phrase.
class ReceiveController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief False when there is no active wallet to receive into.
    Q_PROPERTY(bool hasWallet READ hasWallet NOTIFY changed)
    /// @brief The active wallet's name; empty without one.
    Q_PROPERTY(QString walletName READ walletName NOTIFY changed)
    /// @brief The active wallet's confirmed address; empty without one.
    Q_PROPERTY(QString address READ address NOTIFY changed)
    /// @brief Why the address is not shown (being checked, or damaged); empty once confirmed.
    Q_PROPERTY(QString addressProblem READ addressProblem NOTIFY changed)
    /// @brief True while the address is being checked against the wallet's phrase.
    Q_PROPERTY(bool addressChecking READ addressChecking NOTIFY changed)

public:
    /// `wallets` and `router` must outlive the controller.
    ReceiveController(WalletsNotifier& wallets, Router& router, QObject* parent = nullptr);

    [[nodiscard]] bool hasWallet() const;
    [[nodiscard]] QString walletName() const;
    [[nodiscard]] QString address() const;
    [[nodiscard]] QString addressProblem() const;
    [[nodiscard]] bool addressChecking() const;

    Q_INVOKABLE void back();

Q_SIGNALS:
    /// @brief The active wallet or its address check changed.
    void changed();

private:
    [[nodiscard]] WalletsNotifier::AddressCheck activeCheck() const;

    WalletsNotifier& m_wallets;
    Router& m_router;
};

} // namespace tesku

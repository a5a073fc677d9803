#pragma once

#include "ui/signing/signing_step.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace tesku {

class Providers;
class Router;

/// The last look at a grant before it is signed: confirms the owner's presence, has the active
/// wallet grant the operational key its permissions, and opens the outcome.
class GrantConfirmController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief The proof of presence and the signing that end the screen.
    Q_PROPERTY(tesku::SigningStep* signing READ signing CONSTANT)
    /// @brief The active wallet's address; empty when there is no active wallet.
    Q_PROPERTY(QString granterAddress READ granterAddress NOTIFY changed)
    /// @brief The operational key that receives the permissions.
    Q_PROPERTY(QString granteeAddress READ granteeAddress CONSTANT)

public:
    /// `providers` and `router` must outlive the controller.
    GrantConfirmController(Providers& providers, Router& router, QString granteeAddress, QObject* parent = nullptr);

    [[nodiscard]] SigningStep* signing() noexcept { return &m_signing; }

    [[nodiscard]] QString granterAddress() const;
    [[nodiscard]] const QString& granteeAddress() const noexcept { return m_granteeAddress; }

    /// "Confirm & Grant": the owner proves presence, then the grant goes out.
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void back();

Q_SIGNALS:
    /// @brief Any of the screen's values changed.
    void changed();
    /// @brief The owner's presence could not be checked; `message` says why.
    void failed(const QString& message);

private:
    [[nodiscard]] QCoro::Task<> execute();

    Providers& m_providers;
    Router& m_router;
    QString m_granteeAddress;
    SigningStep m_signing;
};

} // namespace tesku

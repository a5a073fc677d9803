#pragma once

#include "ui/controllers/signing_step.h"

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
    /// @brief The active wallet's address; empty when there is no active wallet.
    Q_PROPERTY(QString granterAddress READ granterAddress NOTIFY changed)
    /// @brief The operational key that receives the permissions.
    Q_PROPERTY(QString granteeAddress READ granteeAddress CONSTANT)
    /// @brief True while the fingerprint or the PIN is being asked for.
    Q_PROPERTY(bool authenticating READ authenticating NOTIFY changed)
    /// @brief What the screen shows while the fingerprint reader waits.
    Q_PROPERTY(tesku::FingerprintPrompt* fingerprint READ fingerprint CONSTANT)
    /// @brief True while the grant is signed, broadcast and followed to its block.
    Q_PROPERTY(bool executing READ executing NOTIFY changed)
    /// @brief True while another transaction of the active wallet is on its way: a grant now
    /// would race it.
    Q_PROPERTY(bool otherSigning READ otherSigning NOTIFY changed)

public:
    /// `providers` and `router` must outlive the controller.
    GrantConfirmController(Providers& providers, Router& router, QString granteeAddress, QObject* parent = nullptr);

    [[nodiscard]] QString granterAddress() const;
    [[nodiscard]] const QString& granteeAddress() const noexcept { return m_granteeAddress; }
    [[nodiscard]] bool authenticating() const noexcept { return m_signing.authenticating(); }
    [[nodiscard]] FingerprintPrompt* fingerprint() noexcept { return m_signing.fingerprint(); }
    [[nodiscard]] bool executing() const noexcept { return m_signing.executing(); }
    [[nodiscard]] bool otherSigning() const { return m_signing.otherSigning(); }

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

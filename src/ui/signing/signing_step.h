#pragma once

#include "ui/signing/fingerprint_prompt.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

namespace tesku {

class Providers;
class Router;

/// The end of a confirmation: the owner proves presence (fingerprint or PIN), then the one
/// signed operation runs. Nothing starts while the proof is asked for, while the operation
/// runs, or while another operation of the same account is on its way (they would race for
/// the account's sequence).
class SigningStep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each confirmation owns its signing step")
    /// @brief True while the fingerprint or the PIN is being asked for.
    Q_PROPERTY(bool authenticating READ authenticating NOTIFY changed)
    /// @brief True while the operation runs.
    Q_PROPERTY(bool executing READ executing NOTIFY changed)
    /// @brief True while another operation of the signer is on its way: one now would race it.
    Q_PROPERTY(bool otherSigning READ otherSigning NOTIFY changed)
    /// @brief What the screen shows while the fingerprint reader waits.
    Q_PROPERTY(tesku::FingerprintPrompt* fingerprint READ fingerprint CONSTANT)

public:
    /// The account that signs; empty when there is no active wallet.
    using Signer = std::function<QString()>;
    /// The operation, once the owner is known to be present.
    using Operation = std::function<QCoro::Task<>()>;

    /// `providers` and `router` must outlive the step's operations.
    SigningStep(Providers& providers, Router& router, Signer signer, QObject* parent = nullptr);

    /// True while the fingerprint or the PIN is being asked for.
    [[nodiscard]] bool authenticating() const noexcept { return m_authenticating; }
    /// True while the operation runs.
    [[nodiscard]] bool executing() const noexcept { return m_executing; }
    /// True while another operation of the signer is on its way.
    [[nodiscard]] bool otherSigning() const;
    [[nodiscard]] bool busy() const { return m_authenticating || m_executing || otherSigning(); }
    /// What the screen shows while the fingerprint reader waits.
    [[nodiscard]] FingerprintPrompt* fingerprint() noexcept { return &m_fingerprint; }

    /// Asks for presence and then runs `operation`; does nothing while busy.
    void start(Operation operation);
    /// What start() runs; tests await it.
    [[nodiscard]] QCoro::Task<> run(Operation operation);

Q_SIGNALS:
    /// @brief Any of the flags changed.
    void changed();
    /// @brief Presence could not be checked; nothing was signed. `message` says why.
    void failed(const QString& message);

private:
    void setAuthenticating(bool authenticating);
    void setExecuting(bool executing);

    Providers& m_providers;
    Router& m_router;
    Signer m_signer;
    FingerprintPrompt m_fingerprint;
    bool m_authenticating = false;
    bool m_executing = false;
};

} // namespace tesku

#pragma once

#include "ui/signing/signing_step.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/tx_outcome.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace tesku {

class Providers;
class Router;
class ValidatorJailedNotifier;

/// Whether the active wallet's validator is jailed, asked of the node each time the screen
/// opens, and its unjail with the chain's verdict shown in place.
class UnjailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief The proof of presence and the signing that end the screen.
    Q_PROPERTY(tesku::SigningStep* signing READ signing CONSTANT)
    /// @brief The validator operator address of the active wallet; empty without one.
    Q_PROPERTY(QString validatorAddress READ validatorAddress NOTIFY changed)
    /// @brief True while the node is asked whether the validator is jailed.
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    /// @brief Why the node could not tell; empty unless asking it failed.
    Q_PROPERTY(QString checkError READ checkError NOTIFY changed)
    /// @brief True when the node says the validator is jailed.
    Q_PROPERTY(bool jailed READ jailed NOTIFY changed)
    /// @brief What the status card says of the validator, once the node has told.
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    /// @brief The status card's icon, a file name under icons/.
    Q_PROPERTY(QString statusIcon READ statusIcon NOTIFY changed)
    Q_PROPERTY(tesku::Palette::Tone statusTone READ statusTone NOTIFY changed)
    /// @brief Whether "Confirm & Unjail" can be pressed.
    Q_PROPERTY(bool canUnjail READ canUnjail NOTIFY changed)
    /// @brief True once an unjail ended: the outcome replaces the status.
    Q_PROPERTY(bool showingResult READ showingResult NOTIFY changed)
    Q_PROPERTY(tesku::TxOutcome* outcome READ outcome CONSTANT)

public:
    /// `providers` and `router` must outlive the controller. Asks the node at once.
    UnjailController(Providers& providers, Router& router, QObject* parent = nullptr);

    [[nodiscard]] SigningStep* signing() noexcept { return &m_signing; }
    ~UnjailController() override;
    UnjailController(const UnjailController&) = delete;
    UnjailController& operator=(const UnjailController&) = delete;
    UnjailController(UnjailController&&) = delete;
    UnjailController& operator=(UnjailController&&) = delete;

    [[nodiscard]] QString validatorAddress() const;
    [[nodiscard]] bool checking() const;
    [[nodiscard]] QString checkError() const;
    [[nodiscard]] bool jailed() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString statusIcon() const;
    [[nodiscard]] Palette::Tone statusTone() const;
    [[nodiscard]] bool canUnjail() const;
    [[nodiscard]] bool showingResult() const noexcept { return m_showingResult; }
    [[nodiscard]] TxOutcome* outcome() noexcept { return &m_outcome; }

    /// Asks the node again whether the validator is jailed ("Retry" after a failed question).
    Q_INVOKABLE void recheck();
    /// "Confirm & Unjail": the owner proves presence, then the unjail goes out.
    Q_INVOKABLE void unjail();
    /// Back to the status after a failed unjail.
    Q_INVOKABLE void retry();
    /// Leaves the outcome for the hub.
    Q_INVOKABLE void done();
    Q_INVOKABLE void back();

    /// What recheck() starts; tests await it.
    [[nodiscard]] QCoro::Task<> check();

Q_SIGNALS:
    /// @brief Any of the screen's values changed.
    void changed();
    /// @brief The owner's presence could not be checked; `message` says why.
    void failed(const QString& message);

private:
    /// The node's answer: true or false, or absent for no such validator; nothing while it
    /// is asked, after a failure, and without an active wallet.
    [[nodiscard]] std::optional<std::optional<bool>> knownFlag() const;
    /// Starts over for the wallet active now, asking the node at once.
    void followActiveWallet();
    [[nodiscard]] QCoro::Task<> execute();

    Providers& m_providers;
    Router& m_router;
    /// Null without an active wallet: there is no validator to ask for.
    std::unique_ptr<ValidatorJailedNotifier> m_jailed;
    TxOutcome m_outcome;
    bool m_showingResult = false;
    SigningStep m_signing;
};

} // namespace tesku

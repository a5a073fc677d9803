#pragma once

#include "ui/signing/signing_step.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace tesku {

class Providers;
class Router;
class SendNotifier;
class TxTracker;
class WalletsNotifier;

/// The last look at a transfer before it leaves: confirms the owner's presence, sends from
/// the active wallet, and opens the outcome.
class ConfirmSendController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief The proof of presence and the signing that end the screen.
    Q_PROPERTY(tesku::SigningStep* signing READ signing CONSTANT)
    /// @brief The active wallet's address; empty when there is no active wallet.
    Q_PROPERTY(QString fromAddress READ fromAddress NOTIFY changed)
    /// @brief The recipient.
    Q_PROPERTY(QString toAddress READ toAddress CONSTANT)
    /// @brief The amount in base units, decimal digits.
    Q_PROPERTY(QString amountNtesku READ amountNtesku CONSTANT)
    /// @brief True while the transfer is signed or broadcast.
    Q_PROPERTY(bool sending READ sending NOTIFY changed)

public:
    /// Everything given must outlive the controller's operations.
    ConfirmSendController(
        QString toAddress, QString amountNtesku, Providers& providers, Router& router, QObject* parent = nullptr);

    [[nodiscard]] SigningStep* signing() noexcept { return &m_signing; }

    [[nodiscard]] QString fromAddress() const;
    [[nodiscard]] const QString& toAddress() const noexcept { return m_toAddress; }
    [[nodiscard]] const QString& amountNtesku() const noexcept { return m_amountNtesku; }
    [[nodiscard]] bool sending() const;

    /// "Confirm & Send"; asks first (identicalWaiting) when the same transfer is still waiting
    /// to be confirmed.
    Q_INVOKABLE void confirm();
    /// Sends although the same transfer is still waiting to be confirmed.
    Q_INVOKABLE void confirmAnother();
    Q_INVOKABLE void back();

    /// What confirm() starts; tests await it.
    [[nodiscard]] QCoro::Task<> confirmAndSend();

Q_SIGNALS:
    /// @brief Any of the screen's values changed.
    void changed();
    /// @brief The owner's presence could not be checked; `message` says why.
    void failed(const QString& message);
    /// @brief The same transfer is signed and its fate still open: the owner is asked first.
    void identicalWaiting();

private:
    [[nodiscard]] QCoro::Task<> send();

    QString m_toAddress;
    QString m_amountNtesku;
    WalletsNotifier& m_wallets;
    SendNotifier& m_send;
    const TxTracker& m_tracker;
    Router& m_router;
    SigningStep m_signing;
};

} // namespace tesku

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class Router;
class WalletsNotifier;

/// The operational key entry: the account that is to run ML operations for the host, checked
/// on Continue and then shown for confirmation. Its text stays while the screen does, so a
/// failed grant comes back to the same key.
class GrantController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief The operational key's address as typed or pasted.
    Q_PROPERTY(QString granteeAddress READ granteeAddress NOTIFY changed)
    /// @brief What is wrong with the address, as Continue found it; empty for nothing.
    Q_PROPERTY(QString addressError READ addressError NOTIFY changed)

public:
    /// `wallets` and `router` must outlive the controller.
    GrantController(WalletsNotifier& wallets, Router& router, QObject* parent = nullptr);

    /// What is wrong with `address`, already trimmed, as the key of the wallet at
    /// `ownAddress`; empty when nothing is.
    [[nodiscard]] static QString validateAddress(const QString& address, const QString& ownAddress);

    [[nodiscard]] const QString& granteeAddress() const noexcept { return m_granteeAddress; }
    [[nodiscard]] const QString& addressError() const noexcept { return m_addressError; }

    Q_INVOKABLE void editAddress(const QString& text);
    /// Replaces the address by the clipboard's text, trimmed, when the clipboard holds text.
    Q_INVOKABLE void scanQr();
    /// "Continue": shows what is wrong with the address, or opens the confirmation.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void back();

Q_SIGNALS:
    /// @brief Any of the form's values changed.
    void changed();

private:
    WalletsNotifier& m_wallets;
    Router& m_router;
    QString m_granteeAddress;
    QString m_addressError;
};

} // namespace tesku

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class Router;

/// Names the wallet being added; the phrase only passes through.
class NameWalletController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief The failure to show under the field; empty for none.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    /// @brief The name as typed, "My Wallet" until the user changes it.
    Q_PROPERTY(QString name READ name NOTIFY changed)

public:
    NameWalletController(Router& router, QString mnemonic, QObject* parent = nullptr);

    [[nodiscard]] const QString& error() const noexcept { return m_error; }
    [[nodiscard]] const QString& name() const noexcept { return m_name; }

    Q_INVOKABLE void editName(const QString& name);
    /// Goes on to the PIN with the name trimmed, or asks for a name when there is none.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void back();

Q_SIGNALS:
    /// @brief The name or the error changed.
    void changed();

private:
    Router& m_router;
    QString m_mnemonic;
    QString m_error;
    QString m_name = QStringLiteral("My Wallet");
};

} // namespace tesku

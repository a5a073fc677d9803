#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class Router;

/// The outcome of a transfer: its hash to copy, or the failure, and the ways out.
class SendResultController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief True when the node accepted the transfer.
    Q_PROPERTY(bool success READ success CONSTANT)
    /// @brief The transfer's hash; empty when there is none.
    Q_PROPERTY(QString txhash READ txhash CONSTANT)
    /// @brief Why the transfer failed; empty when it did not or nobody said.
    Q_PROPERTY(QString error READ error CONSTANT)

public:
    SendResultController(bool success, QString txhash, QString error, Router& router, QObject* parent = nullptr);

    [[nodiscard]] bool success() const noexcept { return m_success; }
    [[nodiscard]] const QString& txhash() const noexcept { return m_txhash; }
    [[nodiscard]] const QString& error() const noexcept { return m_error; }

    /// Puts the hash on the clipboard; unlike an address it stays there.
    Q_INVOKABLE void copyHash() const;
    /// Leaves the flow for the home screen.
    Q_INVOKABLE void done();
    /// Starts over on an empty send form.
    Q_INVOKABLE void retry();

private:
    bool m_success;
    QString m_txhash;
    QString m_error;
    Router& m_router;
};

} // namespace tesku

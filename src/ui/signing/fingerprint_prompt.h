#pragma once

#include <QObject>
#include <QPromise>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

namespace tesku {

class AuthService;

/// The wait for the fingerprint reader in a presence check, for the screen to show: the
/// prompt stays up while the reader waits, and the owner may give up on the reader for the
/// PIN instead of waiting for its time-out.
class FingerprintPrompt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each presence check owns its fingerprint prompt")
    /// @brief True while the reader waits for a finger.
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)

public:
    using QObject::QObject;

    [[nodiscard]] bool waiting() const noexcept { return m_answer != nullptr; }

    /// Asks the reader for a finger: true when it accepted one; false when it did not, or
    /// when the owner chose the PIN first. `auth` must outlive the reader's answer.
    [[nodiscard]] QCoro::Task<bool> authenticate(AuthService& auth);
    /// Ends the wait at once with no finger; the reader's later answer is ignored.
    Q_INVOKABLE void usePin();

Q_SIGNALS:
    void waitingChanged();

private:
    void setAnswer(std::shared_ptr<QPromise<bool>> answer);

    /// The wait in progress: the reader and usePin() both answer it, the first one counts.
    std::shared_ptr<QPromise<bool>> m_answer;
};

} // namespace tesku

#pragma once

#include "storage/biometric_authenticator.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace tesku {

/// How long fprintd may take before a biometric check counts as failed.
struct FprintdBounds {
    /// One method call (finding the reader, claiming it, starting a scan).
    std::chrono::milliseconds call { std::chrono::seconds(5) };
    /// From the start of a scan until fprintd reports its outcome: time to touch the reader.
    std::chrono::milliseconds verify { std::chrono::seconds(30) };
};

/// Fingerprints through fprintd, the Linux fingerprint service on the system bus. Without
/// fprintd, a reader or an enrolled finger, biometrics are unavailable.
class FprintdAuthenticator final : public BiometricAuthenticator {
public:
    /// `bus` is the system bus in the wallet, a private bus with a stand-in fprintd in tests.
    explicit FprintdAuthenticator(QDBusConnection bus = QDBusConnection::systemBus(), FprintdBounds bounds = {});

    [[nodiscard]] QCoro::Task<bool> isAvailable() override;
    /// One verification of any enrolled finger of the user: true only for a match.
    [[nodiscard]] QCoro::Task<bool> authenticate() override;

private:
    /// Calls `method` (with fprintd's one string argument, where it takes one) within the call
    /// bound; a failure comes back as an error reply.
    [[nodiscard]] QCoro::Task<QDBusMessage> call(
        QString path, QString interface, QString method, std::optional<QString> argument = std::nullopt);
    [[nodiscard]] QCoro::Task<std::optional<QString>> defaultDevice();
    [[nodiscard]] QCoro::Task<bool> verifyOnClaimed(QString device);

    QDBusConnection m_bus;
    FprintdBounds m_bounds;
};

/// Collects a fprintd device's VerifyStatus signals until one ends the verification.
class FprintdVerifyWatcher : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// The final result ("verify-match", "verify-no-match", …), once fprintd has sent it.
    [[nodiscard]] const std::optional<QString>& result() const noexcept { return m_result; }

    Q_SIGNAL void finished();

    Q_SLOT void onVerifyStatus(const QString& result, bool done);

private:
    std::optional<QString> m_result;
};

} // namespace tesku

/*
 * Asks fprintd on D-Bus whether the user has an enrolled finger, and runs one fingerprint
 * verification. Both paths start at defaultDevice, which gets the reader's object path from the
 * manager. isAvailable then lists the enrolled fingers. authenticate claims the reader, lets
 * verifyOnClaimed start a scan and wait for a FprintdVerifyWatcher to see the final VerifyStatus,
 * then releases it. Every method call goes through call under the call bound, and any failure or
 * exception ends in false, never an error.
 */
#include "storage/fprintd_authenticator.h"

#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QStringList>
#include <qcoro/qcorodbus.h>
#include <qcoro/qcorosignal.h>

namespace tesku {

namespace {

const QString fprintService = QStringLiteral("net.reactivated.Fprint");
const QString managerPath = QStringLiteral("/net/reactivated/Fprint/Manager");
const QString managerInterface = QStringLiteral("net.reactivated.Fprint.Manager");
const QString deviceInterface = QStringLiteral("net.reactivated.Fprint.Device");
const QString getDefaultDeviceMethod = QStringLiteral("GetDefaultDevice");
const QString listEnrolledFingersMethod = QStringLiteral("ListEnrolledFingers");
const QString claimMethod = QStringLiteral("Claim");
const QString releaseMethod = QStringLiteral("Release");
const QString verifyStartMethod = QStringLiteral("VerifyStart");
const QString verifyStopMethod = QStringLiteral("VerifyStop");
const QString verifyStatusSignal = QStringLiteral("VerifyStatus");
// Any enrolled finger may answer.
const QString anyFinger = QStringLiteral("any");
const QString verifyMatch = QStringLiteral("verify-match");
// fprintd reads an empty user name as the caller's own user.
const QString currentUser;

int milliseconds(std::chrono::milliseconds duration)
{
    // The bound becomes the int timeout asyncCall expects, for example 5 seconds gives 5000.
    return static_cast<int>(duration.count());
}

bool succeeded(const QDBusMessage& reply)
{
    // Anything other than a method return, such as an error reply, counts as a failure.
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

// Only the first final status is kept and signalled; later ones are ignored once m_result is set,
// so finished is emitted at most once.
void FprintdVerifyWatcher::onVerifyStatus(const QString& result, bool done)
{
    // "verify-retry-scan" and its kind are not final: fprintd goes on waiting for a finger.
    if (done && !m_result) {
        m_result = result;
        Q_EMIT finished();
    }
}

FprintdAuthenticator::FprintdAuthenticator(QDBusConnection bus, FprintdBounds bounds)
    : m_bus(std::move(bus))
    , m_bounds(bounds)
{
}

QCoro::Task<QDBusMessage> FprintdAuthenticator::call(
    QString path, QString interface, QString method, std::optional<QString> argument)
{
    QDBusMessage message = QDBusMessage::createMethodCall(fprintService, path, interface, method);
    // Release and VerifyStop are sent with no argument; the others get exactly one string.
    if (argument) {
        message << *argument;
    }
    const QDBusPendingCall pending = m_bus.asyncCall(message, milliseconds(m_bounds.call));
    co_await pending;
    // After the await the reply is ready; a call that failed or ran out of time yields an error
    // message rather than throwing.
    co_return pending.reply();
}

QCoro::Task<std::optional<QString>> FprintdAuthenticator::defaultDevice()
{
    if (!m_bus.isConnected()) {
        co_return std::nullopt;
    }
    const QDBusMessage reply = co_await call(managerPath, managerInterface, getDefaultDeviceMethod);
    if (!succeeded(reply) || reply.arguments().isEmpty()) {
        co_return std::nullopt;
    }
    // A first argument that is no object path casts to an empty path, which the check below
    // rejects.
    const QString path = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
    if (path.isEmpty()) {
        co_return std::nullopt;
    }
    co_return path;
}

QCoro::Task<bool> FprintdAuthenticator::isAvailable()
{
    try {
        const auto device = co_await defaultDevice();
        if (!device) {
            co_return false;
        }
        const QDBusMessage reply = co_await call(*device, deviceInterface, listEnrolledFingersMethod, currentUser);
        // Available only when the reply lists at least one finger name; an empty list means no
        // enrolled finger.
        co_return succeeded(reply) && !reply.arguments().isEmpty()
            && !reply.arguments().constFirst().toStringList().isEmpty();
    } catch (...) {
        // A biometric question never fails; any trouble means "not available".
        co_return false;
    }
}

QCoro::Task<bool> FprintdAuthenticator::authenticate()
{
    try {
        const auto device = co_await defaultDevice();
        if (!device) {
            co_return false;
        }
        // VerifyStart needs the reader claimed first; a refused claim ends here with nothing to
        // release.
        const QDBusMessage claimed = co_await call(*device, deviceInterface, claimMethod, currentUser);
        if (!succeeded(claimed)) {
            co_return false;
        }
        // The match is kept so the reader is released whether or not the finger matched.
        const bool matched = co_await verifyOnClaimed(*device);
        // The reader stays claimed until released; a failed release changes nothing for us.
        co_await call(*device, deviceInterface, releaseMethod);
        co_return matched;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> FprintdAuthenticator::verifyOnClaimed(QString device)
{
    // QtDBus drops the subscription itself when the watcher goes.
    FprintdVerifyWatcher watcher;
    // Listening before the scan starts, so an outcome that comes right away is not missed.
    if (!m_bus.connect(fprintService, device, deviceInterface, verifyStatusSignal, &watcher,
            SLOT(onVerifyStatus(QString, bool)))) {
        co_return false;
    }
    // "any" lets fprintd accept whichever enrolled finger is touched.
    const QDBusMessage started = co_await call(device, deviceInterface, verifyStartMethod, anyFinger);
    if (!succeeded(started)) {
        co_return false;
    }
    // The status may already have arrived while VerifyStart was awaited; waiting for finished then
    // would miss a signal that has already been emitted.
    if (!watcher.result()) {
        // Resumes on finished or when the verify bound runs out; on timeout the result stays
        // empty.
        co_await qCoro(&watcher, &FprintdVerifyWatcher::finished, m_bounds.verify);
    }
    // The scan is stopped whatever the outcome, including after a timeout.
    co_await call(device, deviceInterface, verifyStopMethod);
    // An empty result or any status other than "verify-match" gives false.
    co_return watcher.result() == verifyMatch;
}

} // namespace tesku

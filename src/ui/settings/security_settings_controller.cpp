/*
 * Reads and writes the security switches through the secure storage and the authentication
 * service, running each step as a detached coroutine tied to the controller. opened starts load,
 * which must set loaded before any switch takes a change. Each change sets saving, runs its store
 * task, and clears saving when the task ends or throws. Every coroutine keeps a QPointer to the
 * controller and checks it after its awaits, so a screen closed mid-wait leaves its members
 * untouched. Load failures reach the screen as loadError; save failures arrive as a noticed
 * message.
 */
#include "ui/settings/security_settings_controller.h"

#include "async/detached.h"
#include "storage/auth_service.h"
#include "storage/secure_storage_service.h"
#include "ui/nav/paths.h"
#include "ui/nav/router.h"

#include <QPointer>

namespace tesku {

SecuritySettingsController::SecuritySettingsController(
    SecureStorageService& storage, AuthService& auth, Router& router, QObject* parent)
    : QObject(parent)
    , m_storage(storage)
    , m_auth(auth)
    , m_router(router)
{
}

void SecuritySettingsController::opened()
{
    // A failed read sets loadError but leaves loaded false, so the switches stay locked.
    startDetached(this, load(), [this](const std::exception& failure) {
        m_loadError = QStringLiteral("Could not read the security settings: ") + QString::fromUtf8(failure.what());
        Q_EMIT changed();
    });
}

QCoro::Task<> SecuritySettingsController::load()
{
    // The controller can be destroyed while a read is pending; after each await this pointer tells
    // whether members may still be touched.
    const QPointer<SecuritySettingsController> alive(this);
    const bool biometricEnabled = co_await m_storage.isBiometricEnabled();
    if (!alive) {
        co_return;
    }
    const bool biometricAvailable = co_await m_auth.isBiometricAvailable();
    if (!alive) {
        co_return;
    }
    const bool wipeEnabled = co_await m_storage.isWipeOnFailedAttempts();
    if (!alive) {
        co_return;
    }
    // The three values are assigned together, only after every read has returned, so loaded never
    // turns true with a partial set.
    m_biometricEnabled = biometricEnabled;
    m_biometricAvailable = biometricAvailable;
    m_wipeEnabled = wipeEnabled;
    m_loaded = true;
    Q_EMIT changed();
}

void SecuritySettingsController::changePin()
{
    startDetached(this, changePinAndReport(), logFailure("The PIN change did not end"));
}

QCoro::Task<> SecuritySettingsController::changePinAndReport()
{
    const QPointer<SecuritySettingsController> alive(this);
    // A page dropped without a result counts as no change.
    const QVariant result = co_await m_router.push(paths::pinChange);
    // The notice is sent only if the controller still exists when the PIN page returns.
    if (alive) {
        Q_EMIT noticed(result.toBool() ? QStringLiteral("PIN changed") : QStringLiteral("PIN not changed"));
    }
}

void SecuritySettingsController::switchBiometric(bool enabled)
{
    // A change before loading has finished, or during another save, is dropped with no signal.
    if (acceptsChanges()) {
        // saving is set before the task starts, so a second change during the save is refused by
        // acceptsChanges.
        setSaving(true);
        finishSaving(storeBiometric(enabled));
    }
}

void SecuritySettingsController::switchWipe(bool enabled)
{
    if (acceptsChanges()) {
        setSaving(true);
        finishSaving(storeWipe(enabled));
    }
}

void SecuritySettingsController::back()
{
    m_router.back();
}

QCoro::Task<> SecuritySettingsController::storeBiometric(bool enabled)
{
    const QPointer<SecuritySettingsController> alive(this);
    // Only turning on needs a fingerprint. A failed check returns before anything is stored, so
    // the old value stays.
    if (enabled) {
        const bool passed = co_await m_auth.authenticateBiometric();
        if (!alive || !passed) {
            co_return;
        }
    }
    // The shown value changes only after the write returns. If the write throws,
    // m_biometricEnabled stays as it was.
    co_await m_storage.setBiometricEnabled(enabled);
    if (alive) {
        m_biometricEnabled = enabled;
        Q_EMIT changed();
    }
}

QCoro::Task<> SecuritySettingsController::storeWipe(bool enabled)
{
    const QPointer<SecuritySettingsController> alive(this);
    co_await m_storage.setWipeOnFailedAttempts(enabled);
    if (alive) {
        m_wipeEnabled = enabled;
        Q_EMIT changed();
    }
}

bool SecuritySettingsController::acceptsChanges() const noexcept
{
    // Before the values are known a change would be written over a value nobody has seen.
    return m_loaded && !m_saving;
}

void SecuritySettingsController::finishSaving(QCoro::Task<> saving)
{
    // Wraps the store task so that saving is cleared when it completes normally; the failure
    // handler clears it when the task throws.
    startDetached(
        this,
        [](QPointer<SecuritySettingsController> owner, QCoro::Task<> change) -> QCoro::Task<> {
            // The wrapper holds its own QPointer because the task can outlive the controller.
            co_await std::move(change);
            if (owner) {
                owner->setSaving(false);
            }
        }(QPointer<SecuritySettingsController>(this), std::move(saving)),
        [this](const std::exception& failure) {
            setSaving(false);
            Q_EMIT noticed(QStringLiteral("Could not save the setting: ") + QString::fromUtf8(failure.what()));
        });
}

// Every change to saving emits changed, so the switches can follow it.
void SecuritySettingsController::setSaving(bool saving)
{
    m_saving = saving;
    Q_EMIT changed();
}

} // namespace tesku

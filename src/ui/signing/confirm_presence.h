#pragma once

#include <QPointer>

#include <QCoroTask>

namespace tesku {

class AuthService;
class FingerprintPrompt;
class Router;
class SecureStorageService;

/// Makes sure the wallet's owner is at the keyboard before a mnemonic is shown or a
/// transaction signed: the fingerprint when it is switched on and passes (the screen shows
/// `fingerprint` while the reader waits), otherwise the PIN check screen. True only when one
/// of them passed; backing out of the PIN screen is false, and so is a check whose prompt has
/// gone with its screen.
[[nodiscard]] QCoro::Task<bool> confirmPresence(
    SecureStorageService& storage, AuthService& auth, Router& router, QPointer<FingerprintPrompt> fingerprint);

} // namespace tesku

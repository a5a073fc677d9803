#pragma once

#include <QCoroTask>

namespace tesku {

class AuthService;
class Router;
class SecureStorageService;

/// Makes sure the wallet's owner is at the keyboard before a mnemonic is shown or a
/// transaction signed: the fingerprint when it is switched on and passes, otherwise the PIN
/// check screen. True only when one of them passed; backing out of the PIN screen is false.
[[nodiscard]] QCoro::Task<bool> confirmPresence(SecureStorageService& storage, AuthService& auth, Router& router);

} // namespace tesku

#pragma once

#include <QLockFile>
#include <QString>

namespace tesku {

/// Keeps a second copy of the wallet off a data directory while this one runs: two copies
/// would each count wrong PINs on their own and undo each other's writes. A lock left behind
/// by a copy that died is taken over.
class InstanceLock {
public:
    static constexpr const char* fileName = "wallet.lock";

    /// Takes the lock in the existing `directory`. Throws Error "Tesku Wallet is already
    /// running" when a running copy holds it, and another Error when it cannot be taken.
    explicit InstanceLock(const QString& directory);
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    QLockFile m_file;
};

} // namespace tesku

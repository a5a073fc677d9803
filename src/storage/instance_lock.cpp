#include "storage/instance_lock.h"

#include "core/error.h"

#include <QDir>

namespace tesku {

InstanceLock::InstanceLock(const QString& directory)
    : m_file(QDir(directory).filePath(QString::fromLatin1(fileName)))
{
    // A wallet runs for days: only a holder that is no longer running leaves a stale lock.
    m_file.setStaleLockTime(0);
    if (m_file.tryLock(0)) {
        return;
    }
    if (m_file.error() == QLockFile::LockFailedError) {
        throw Error("Tesku Wallet is already running");
    }
    throw Error("Cannot lock the data directory " + directory.toStdString());
}

} // namespace tesku

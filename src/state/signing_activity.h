#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <map>

namespace tesku {

/// Whether a signed operation of an account runs: from before its keyring read until the chain
/// decided it or its block was given up on. Screens of any operation read it, so a second
/// transaction of an account is not started blind while its first still waits for its block.
/// Operations of one account may overlap: the account is busy until the last of them ends.
class SigningActivity : public QObject {
    Q_OBJECT

public:
    /// One running operation of one account; ending it (destruction, or being moved onto)
    /// ends the operation. A guard that outlives its activity ends as nothing.
    class Guard {
    public:
        Guard(Guard&& other) noexcept;
        Guard& operator=(Guard&& other) noexcept;
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard();

    private:
        friend class SigningActivity;
        Guard(SigningActivity& activity, QString address);
        void release() noexcept;

        QPointer<SigningActivity> m_activity;
        QString m_address;
    };

    /// Starts an operation signed by `address`; it runs until the guard ends.
    [[nodiscard]] Guard begin(const QString& address);
    [[nodiscard]] bool isSigning(const QString& address) const;

Q_SIGNALS:
    /// @brief An account started being busy, or its last running operation ended.
    void changed();

private:
    void end(const QString& address);

    /// The running operations of each busy account; an account with none has no entry.
    std::map<QString, int> m_running;
};

} // namespace tesku

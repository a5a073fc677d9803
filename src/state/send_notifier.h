#pragma once

#include "chain/broadcast_service.h"
#include "state/signing_activity.h"
#include "storage/secure_storage_service.h"

#include <QObject>

#include <memory>
#include <optional>

namespace tesku {

/// A transfer to make: `amountNtesku` base units (a decimal text) from `fromAddress`, signed by
/// the wallet `walletId`, to `toAddress`.
struct SendRequest {
    QString walletId;
    QString fromAddress;
    QString toAddress;
    QString amountNtesku;
};

/// The phase of the current or last transfer: `success` only once the chain included it,
/// `unconfirmed` when it was sent but no block told its fate in time.
enum class SendState { idle, signing, broadcasting, success, error, unconfirmed };

/// The phase of a transfer with its hash (success, unconfirmed) or its error text (error).
/// Immutable.
class SendResult {
public:
    [[nodiscard]] static SendResult idle() { return SendResult(SendState::idle, {}, {}); }
    [[nodiscard]] static SendResult signing() { return SendResult(SendState::signing, {}, {}); }
    [[nodiscard]] static SendResult broadcasting() { return SendResult(SendState::broadcasting, {}, {}); }
    [[nodiscard]] static SendResult success(QString txhash)
    {
        return SendResult(SendState::success, std::move(txhash), {});
    }
    [[nodiscard]] static SendResult unconfirmed(QString txhash)
    {
        return SendResult(SendState::unconfirmed, std::move(txhash), {});
    }
    [[nodiscard]] static SendResult failed(QString error) { return SendResult(SendState::error, {}, std::move(error)); }
    /// The chain's verdict on a transfer that reached it.
    [[nodiscard]] static SendResult fromChain(const BroadcastResult& result);

    [[nodiscard]] SendState status() const noexcept { return m_status; }
    [[nodiscard]] const std::optional<QString>& txhash() const noexcept { return m_txhash; }
    [[nodiscard]] const std::optional<QString>& error() const noexcept { return m_error; }

private:
    SendResult(SendState status, std::optional<QString> txhash, std::optional<QString> error)
        : m_status(status)
        , m_txhash(std::move(txhash))
        , m_error(std::move(error))
    {
    }

    SendState m_status;
    std::optional<QString> m_txhash;
    std::optional<QString> m_error;
};

/// Runs a token transfer from a wallet and keeps its phase and outcome until the next one. Each
/// transfer also returns its own outcome, which is what its caller shows: with two in flight,
/// the value tells only the one that ended last.
class SendNotifier : public QObject {
    Q_OBJECT

public:
    /// `broadcast` must outlive the notifier's transfers; `activity` must outlive the notifier.
    SendNotifier(BroadcastService& broadcast, std::shared_ptr<SecureStorageService> storage, SigningActivity& activity);

    [[nodiscard]] const SendResult& value() const noexcept { return m_value; }

    /// Never fails: the outcome is returned and becomes the new value, the sender busy
    /// meanwhile. When the notifier goes before the phrase is read, nothing is signed.
    QCoro::Task<SendResult> send(SendRequest request);

Q_SIGNALS:
    /// @brief The phase or the outcome changed.
    void valueChanged();

private:
    void setValue(SendResult value);

    BroadcastService& m_broadcast;
    std::shared_ptr<SecureStorageService> m_storage;
    SigningActivity& m_activity;
    SendResult m_value = SendResult::idle();
};

} // namespace tesku

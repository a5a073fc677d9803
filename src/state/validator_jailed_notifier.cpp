/*
 * Reports whether the validator run by an account is jailed: fetchJailed derives the operator
 * address from the account address and asks the active node, and refresh publishes loading, then
 * the flag or a failure text. The constructor fetches nothing.
 */
#include "state/validator_jailed_notifier.h"

#include "core/crypto/address_service.h"
#include "core/error.h"

#include <QPointer>

namespace tesku {

namespace {

QCoro::Task<std::optional<bool>> fetchJailed(std::shared_ptr<NodeClient> client, QString accountAddress)
{
    if (!client) {
        throw Error("No active node");
    }
    const QString operatorAddress
        = QString::fromStdString(AddressService::toValoperAddress(accountAddress.toStdString()));
    QCoro::Task<std::optional<ValidatorInfo>> fetching = client->getValidatorInfo(operatorAddress);
    const std::optional<ValidatorInfo> validator = co_await std::move(fetching);
    // An account with no validator gives a null flag as data, not an error.
    if (!validator) {
        co_return std::nullopt;
    }
    co_return validator->jailed;
}

} // namespace

ValidatorJailedNotifier::ValidatorJailedNotifier(NodeManager& nodes, QString accountAddress)
    : m_nodes(nodes)
    , m_accountAddress(std::move(accountAddress))
{
}

QCoro::Task<> ValidatorJailedNotifier::refresh()
{
    using Flag = std::optional<bool>;
    const QPointer<AsyncNotifierBase> alive(this);
    // Example: refreshes 1 and 2 overlap; when 1 finishes m_lastRefresh is already 2, so its
    // answer is dropped.
    const std::uint64_t refresh = ++m_lastRefresh;
    setState(AsyncValue<Flag>::loading());
    std::optional<AsyncValue<Flag>> outcome;
    try {
        QCoro::Task<Flag> fetching = fetchJailed(m_nodes.client(), m_accountAddress);
        Flag jailed = co_await std::move(fetching);
        outcome.emplace(AsyncValue<Flag>::data(jailed));
    } catch (const std::exception& failure) {
        outcome.emplace(AsyncValue<Flag>::error(failureText(failure)));
    }
    // A refresh started meanwhile asked the node later: its answer is the one to show.
    if (alive && refresh == m_lastRefresh) {
        setState(std::move(*outcome));
    }
}

} // namespace tesku

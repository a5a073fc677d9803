#pragma once

#include "ui/miners/governance/proposal_list_model.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

namespace tesku {

class ProposalsNotifier;
class Router;

/// The proposals in three tabs: all of them, those in their voting period, and the others.
class GovernanceController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief True while the list is fetched.
    Q_PROPERTY(bool loading READ loading NOTIFY listChanged)
    /// @brief Why the list could not be made; empty when it could.
    Q_PROPERTY(QString error READ error NOTIFY listChanged)
    Q_PROPERTY(tesku::ProposalListModel* all READ all CONSTANT)
    Q_PROPERTY(tesku::ProposalListModel* active READ active CONSTANT)
    Q_PROPERTY(tesku::ProposalListModel* closed READ closed CONSTANT)
    /// @brief Whether a refresh asked for by the user is still running.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    /// `proposals` and `router` must outlive the controller; `clock` times the cards.
    GovernanceController(
        ProposalsNotifier& proposals, Router& router, std::function<QDateTime()> clock, QObject* parent = nullptr);

    [[nodiscard]] bool loading() const;
    [[nodiscard]] QString error() const;
    [[nodiscard]] ProposalListModel* all() noexcept { return &m_all; }
    [[nodiscard]] ProposalListModel* active() noexcept { return &m_active; }
    [[nodiscard]] ProposalListModel* closed() noexcept { return &m_closed; }
    [[nodiscard]] bool refreshing() const noexcept { return m_refreshing; }

    /// Fetches the list again ("Retry", a pull, the refresh button, F5).
    Q_INVOKABLE void refresh();
    /// Opens the proposal with the id `id`.
    Q_INVOKABLE void open(const QString& id);
    Q_INVOKABLE void back();

Q_SIGNALS:
    void listChanged();
    void refreshingChanged();

private:
    void rebuildTabs();
    void setRefreshing(bool refreshing);
    [[nodiscard]] QCoro::Task<> refreshList();

    ProposalsNotifier& m_proposals;
    Router& m_router;
    std::function<QDateTime()> m_clock;
    ProposalListModel m_all;
    ProposalListModel m_active;
    ProposalListModel m_closed;
    bool m_refreshing = false;
};

} // namespace tesku

#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class Providers;
class Router;

/// The active wallet's collateral and what is being released of it, loaded each time the
/// screen opens and on request; the way to deposit and to withdraw. Another account's
/// figures, still in the shared state, are never shown.
class CollateralController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief True while a load, deposit or withdrawal runs.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    /// @brief True while a load runs and the figure is not known yet or is zero.
    Q_PROPERTY(bool collateralPending READ collateralPending NOTIFY changed)
    /// @brief The collateral, e.g. "1,000 TSK"; empty while the active wallet's is not known.
    Q_PROPERTY(QString collateral READ collateral NOTIFY changed)
    /// @brief The entries being released, in the order the node gave them: maps with "amount"
    /// (e.g. "5 TSK") and "completionEpoch".
    Q_PROPERTY(QVariantList unbonding READ unbonding NOTIFY changed)
    /// @brief True once a load has found neither collateral nor entries.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    /// @brief Why the figures could not be loaded; empty unless a load failed with none to show.
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)

public:
    /// `providers` and `router` must outlive the controller. Loads once the screen is up.
    CollateralController(Providers& providers, Router& router, QObject* parent = nullptr);

    [[nodiscard]] bool loading() const;
    [[nodiscard]] bool collateralPending() const;
    [[nodiscard]] QString collateral() const;
    [[nodiscard]] QVariantList unbonding() const;
    [[nodiscard]] bool empty() const;
    [[nodiscard]] QString loadError() const;

    /// Loads the active wallet's figures again, without waiting (a pull, Retry, F5).
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void deposit();
    Q_INVOKABLE void withdraw();
    Q_INVOKABLE void back();

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] QString activeAddress() const;
    [[nodiscard]] bool figuresShown() const;

    Providers& m_providers;
    Router& m_router;
};

} // namespace tesku

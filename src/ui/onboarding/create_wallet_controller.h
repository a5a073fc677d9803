#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tesku {

class Router;

/// The welcome screen: a new wallet or an existing one, and the legal pages.
class CreateWalletController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes each screen's controller")
    /// @brief True when the user came from a screen to add a wallet and can go back to it.
    Q_PROPERTY(bool canGoBack READ canGoBack CONSTANT)

public:
    explicit CreateWalletController(Router& router, QObject* parent = nullptr);

    [[nodiscard]] bool canGoBack() const noexcept { return m_canGoBack; }

    Q_INVOKABLE void createNewWallet();
    Q_INVOKABLE void importExistingWallet();
    Q_INVOKABLE void openTerms() const;
    Q_INVOKABLE void openPrivacy() const;
    Q_INVOKABLE void back();

private:
    Router& m_router;
    bool m_canGoBack;
};

} // namespace tesku

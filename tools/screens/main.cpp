// Renders the wallet's screens in the states a person meets, light or dark, with OpenGL or the
// software scene graph, into PNG files for review, each with the map of its controls beside it.
// Runs against real stores in a scratch directory and the Secret Service of its session;
// scripts/screenshots gives it a private keyring and an X display.
#include "contrast_check.h"
#include "picture_files.h"
#include "renderer.h"

#include "chain/node_manager.h"
#include "core/crypto/address_service.h"
#include "core/crypto/crypto_library.h"
#include "state/balance_notifier.h"
#include "state/nodes_notifier.h"
#include "state/wallets_notifier.h"
#include "storage/auth_service.h"
#include "storage/fprintd_authenticator.h"
#include "storage/libsecret_store.h"
#include "storage/secret_text.h"
#include "storage/secure_storage_service.h"
#include "ui/app/qml_module.h"
#include "ui/app/tesku_wallet_app.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPalette>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroNetworkReply>
#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <iostream>

namespace {

using tesku::TeskuWalletApp;
using tesku::screens::Renderer;

// Imported as "Main" for every scene with a wallet, and reused by the seed-phrase picture, the
// onboarding routes and the import scenes. It has 24 words, so pasting its words 0 to 22 leaves
// exactly one out.
const QString demoPhrase = QStringLiteral("topic fan pipe tag knee service candy absent track remember settle warfare "
                                          "tobacco fatigue execute flame damage rather slot capable secret provide "
                                          "moon chicken");
// Set by render for every scene with a wallet, and typed wherever a scene must pass a PIN check.
// The wrong PINs the scenes type ("111111", "975311") differ from it on purpose.
const QString pin = QStringLiteral("246813");
// A public test phrase whose account has never deposited collateral.
const QString emptyAccountPhrase = QStringLiteral(
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon "
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon art");
// Another account of the demo chain: a recipient that is not the wallet.
const QString recipient = QStringLiteral("tesku1xgu42v2e4gzegftgdhx27yzdljxmf23m6mcc00");

/// Runs a task to its end on a local loop; a tool, not the wallet, so a nested loop is fine.
template <typename T> T finish(QCoro::Task<T> task)
{
    // QCoro::waitFor spins a local event loop until the task ends, so the window, timers and
    // network keep running meanwhile. With T = void, returning the void call is still valid C++.
    return QCoro::waitFor(std::move(task));
}

/// Awaits a task whose value the picture does not need.
QCoro::Task<> discard(QCoro::Task<tesku::WalletModel> task)
{
    // Turns a Task<WalletModel> into a Task<> so that finish is instantiated with void; the
    // imported wallet's model is dropped once the import ends.
    co_await std::move(task);
}

/// One screen in one state: where the run starts, and what happens before the picture.
struct Scene {
    // First part of each picture's file name, and the label in failure messages.
    const char* name;
    // Handed to the opened stores before the app is built, so the window's first page is this
    // route rather than one reached by navigation.
    QString initialRoute;
    // When true, render imports the demo wallet and creates the PIN before the window is shown.
    bool withWallet;
    // May be empty: the pictures then show the start route as it first opens.
    std::function<void(TeskuWalletApp&, QQuickWindow&)> prepare;
};

// Returns the "controller" property of the page on top of the router's stack, or null when the
// stack has no current page.
QObject* topController(QQuickWindow& window)
{
    auto* stack = window.findChild<QQuickItem*>(QStringLiteral("routerStackView"));
    // A push animates, and while the stack is busy currentItem can still be the old page. The
    // result is ignored: after qWaitFor's default five seconds, whichever page is current is used.
    static_cast<void>(QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }));
    auto* page = stack->property("currentItem").value<QQuickItem*>();
    return page == nullptr ? nullptr : page->property("controller").value<QObject*>();
}

// A default-constructed QVariant is invalid, which selects the overload without arguments. Any
// valid value is passed as a single QVariant argument. invokeMethod's failure result is not looked
// at.
void call(QQuickWindow& window, const char* method, QVariant argument = {})
{
    QObject* controller = topController(window);
    if (argument.isValid()) {
        QMetaObject::invokeMethod(controller, method, Q_ARG(QVariant, argument));
    } else {
        QMetaObject::invokeMethod(controller, method);
    }
}

// The whole digit string goes to the controller's edit at once. The wait covers its check, and the
// further 300 ms lets the page move on. Scenes that type several PINs in a row rely on this,
// because each call looks up the controller on top again.
void typePin(QQuickWindow& window, const QString& digits)
{
    QObject* controller = topController(window);
    QMetaObject::invokeMethod(controller, "edit", Q_ARG(QString, digits));
    static_cast<void>(QTest::qWaitFor([&] { return !controller->property("busy").toBool(); }));
    QTest::qWait(300);
}

/// The visible item `name` in the window, wherever it lies: a repeater's items have no
/// QObject parent, so the visual tree is searched.
QQuickItem* visibleItem(QQuickWindow& window, const QString& name)
{
    // Breadth-first search over the visual tree, starting at the content item; the first visible
    // item with the name wins.
    QList<QQuickItem*> items { window.contentItem() };
    while (!items.isEmpty()) {
        QQuickItem* item = items.takeFirst();
        // An invisible item is dropped together with its whole subtree, so a name inside a hidden
        // page or a closed popup is never matched.
        if (!item->isVisible()) {
            continue;
        }
        if (item->objectName() == name) {
            return item;
        }
        items.append(item->childItems());
    }
    // Not fatal: clickOn then does nothing and the scene goes on, and the report appears in the
    // run's error output.
    std::cerr << "tesku-screens: no visible " << name.toStdString() << std::endl;
    return nullptr;
}

/// Clicks the middle of the control `name` with the mouse.
void clickOn(QQuickWindow& window, const char* name)
{
    if (QQuickItem* item = visibleItem(window, QString::fromLatin1(name))) {
        // mapToScene gives window coordinates, which is where QTest::mouseClick on the window
        // expects the point.
        const QPointF middle = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, {}, middle.toPoint());
        // Lets the click's reaction, such as a focus change or a page push, happen before the next
        // step.
        QTest::qWait(100);
    }
}

/// Clicks into the field `name`, empties it and types `text` key by key, ending with `last`.
void retype(QQuickWindow& window, const char* name, const QString& text, Qt::Key last = Qt::Key_unknown)
{
    clickOn(window, name);
    // Ctrl+A then Backspace clears whatever the field held, so the text replaces it instead of
    // being appended. With an empty text the field is left empty, which onboarding-name-empty
    // depends on.
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Backspace);
    for (const QChar character : text) {
        // Sent through the char overload, one key press per character.
        QTest::keyClick(&window, character.toLatin1());
    }
    // Qt::Key_unknown is the default that means "no closing key".
    if (last != Qt::Key_unknown) {
        QTest::keyClick(&window, last);
    }
    QTest::qWait(200);
}

void navigate(TeskuWalletApp& app, const char* path, QVariant extra = {})
{
    // push's result is discarded. The page arrives after a transition, so callers wait, either
    // with qWait or through topController's busy wait, before touching it. `extra` becomes the
    // route's argument, such as the confirm map or the demo phrase.
    static_cast<void>(app.router().push(QString::fromLatin1(path), std::move(extra)));
}

/// The amount entry of the form on top.
QObject* amountInput(QQuickWindow& window)
{
    // The form's controller exposes its amount entry as an object property rather than as methods
    // of its own.
    return topController(window)->property("amount").value<QObject*>();
}

/// Types `amount` in `unit` into the amount entry of the form on top.
void enterAmount(QQuickWindow& window, const QString& amount, const QString& unit = QStringLiteral("TSK"))
{
    QObject* input = amountInput(window);
    // The unit is switched before the edit, so "12.5" is read as TSK unless a caller passes
    // another unit.
    QMetaObject::invokeMethod(input, "switchUnit", Q_ARG(QString, unit));
    QMetaObject::invokeMethod(input, "edit", Q_ARG(QString, amount));
}

/// Fills the send form as a person would type it.
void fillSendForm(QQuickWindow& window, const QString& to, const QString& amount)
{
    // Recipient and amount are set through controller methods, not key presses, so no focus or key
    // timing is involved.
    QMetaObject::invokeMethod(topController(window), "editRecipient", Q_ARG(QString, to));
    enterAmount(window, amount);
}

// The map shape the send and grant result routes read. Failures that never reached the chain pass
// an empty hash.
QVariantMap sendOutcome(bool success, const char* txhash, const char* error)
{
    return { { QStringLiteral("success"), success }, { QStringLiteral("txhash"), QString::fromLatin1(txhash) },
        { QStringLiteral("error"), QString::fromLatin1(error) } };
}

// A fixed hash-shaped text for the result pictures; nothing on the devnet is looked up with it.
const char* const sampleHash = "9F3C2A7B1E04D6C85B2F7A9E3D1C0B8A6F5E4D3C2B1A09F8E7D6C5B4A3928170";

/// A deposit's or a withdrawal's outcome as the confirmation opens it.
QVariantMap collateralOutcome(bool isDeposit, bool success, bool unconfirmed, const char* error)
{
    // The hash is present when the outcome succeeded or is unconfirmed. For example (true, true,
    // false) gets sampleHash, while the withdrawal failure (false, false, false) gets "".
    QVariantMap outcome = sendOutcome(success, success || unconfirmed ? sampleHash : "", error);
    outcome.insert(QStringLiteral("unconfirmed"), unconfirmed);
    outcome.insert(QStringLiteral("isDeposit"), isDeposit);
    return outcome;
}

/// Waits until the scan has found the devnet's node, so balances and histories can load.
void awaitNode(TeskuWalletApp& app)
{
    tesku::NodesNotifier& nodes = app.providers().nodes();
    // Up to 20 s for a node to be active with no scan running. A timeout is ignored, and the
    // picture then shows whatever state the scan reached.
    static_cast<void>(
        QTest::qWaitFor([&] { return nodes.state().activeNode().has_value() && !nodes.state().isScanning(); }, 20'000));
}

/// Waits until the active wallet's balance has come from the node.
void awaitBalance(TeskuWalletApp& app)
{
    awaitNode(app);
    // refresh is run to its end, so the balance is loaded before the scene goes on.
    finish(app.providers().balance().refresh());
}

/// Opens the demo wallet from home and waits for its history.
void openWallet(TeskuWalletApp& app, QQuickWindow& window)
{
    awaitNode(app);
    // Opens the first wallet of the list, which for every withWallet scene is the imported demo
    // wallet.
    QMetaObject::invokeMethod(
        topController(window), "openWallet", Q_ARG(QString, app.providers().wallets().wallets().front().id()));
    // 400 ms for the wallet page's push. The controller read next is that page's, not the home
    // page's.
    QTest::qWait(400);
    QObject* wallet = topController(window);
    static_cast<void>(QTest::qWaitFor([&] { return !wallet->property("historyLoading").toBool(); }, 20'000));
}

/// Opens the dialog or sheet `name` of the page on top.
void openPopup(QQuickWindow& window, const char* name)
{
    // findChild searches QObject children by objectName. A popup that is not found is skipped
    // silently, and the picture then shows the page without it.
    QObject* popup = window.findChild<QObject*>(QString::fromLatin1(name));
    if (popup != nullptr) {
        QMetaObject::invokeMethod(popup, "open");
    }
}

/// Changes the local devnet through the admin interface at `url`.
QCoro::Task<> adminPut(QUrl url, QByteArray body)
{
    // The manager and the reply live in the coroutine frame, so both outlast the request. The
    // reply's status is not looked at.
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(network.put(request, body));
    // QCoroNetworkReply makes the reply awaitable; the coroutine resumes when it has finished.
    co_await reply.get();
}

/// Changes the local devnet through its admin interface on the active node.
QCoro::Task<> adminPut(TeskuWalletApp& app, QString path, QByteArray body)
{
    // The absolute path replaces the base URL's path but keeps its scheme, host and port, so
    // "/admin/faults" reaches the admin interface of the node the app is using.
    const QUrl url = QUrl(app.providers().nodeManager().client()->baseUrl()).resolved(QUrl(path));
    co_await adminPut(url, std::move(body));
}

/// Makes the devnet host `host` misbehave as `faults` says; "{}" makes it behave again.
void setFaults(const char* host, const char* faults)
{
    // Reaches one devnet host directly on port 8000, so faults can be set on nodes the app is not
    // using.
    finish(adminPut(QUrl(QStringLiteral("http://%1:8000/admin/faults").arg(QString::fromLatin1(host))), faults));
}

/// Waits until no scan runs and no node is being checked.
void awaitChecks(TeskuWalletApp& app)
{
    tesku::NodesNotifier& nodes = app.providers().nodes();
    // A 30 s limit, longer than the other waits: a full check of every node may meet the slow
    // answers these scenes set up.
    static_cast<void>(
        QTest::qWaitFor([&] { return !nodes.state().isScanning() && !nodes.state().isChecking(); }, 30'000));
}

/// The devnet's nodes in every state a node can be in, and one of the user's that does not
/// answer: each scan finds them so until the faults are cleared.
void scanNodesInEveryState(TeskuWalletApp& app)
{
    // Lets the startup scan end first, so the faults apply to the check triggered below rather
    // than to one already running.
    awaitChecks(app);
    // Each of four hosts gets a different fault, so the one check shows a different node state on
    // each.
    setFaults("127.0.0.3", R"({"latency_ms":120})");
    setFaults("127.0.0.4", R"({"catching_up":true})");
    setFaults("127.0.0.5", R"({"failure_rate":1})");
    setFaults("127.0.0.6", R"({"latency_ms":45})");
    // A node added as the user would add it. Nothing is set up to answer at its address.
    app.providers().nodes().addNode(tesku::NodeModel::addedByUser(
        QStringLiteral("http://127.0.0.8:8000"), QStringLiteral("Home node"), /*proxyMode=*/false));
    // The 200 ms lets the triggered check start; otherwise awaitChecks could see the idle state
    // from before and return at once.
    app.providers().nodes().triggerHealthCheck();
    QTest::qWait(200);
    awaitChecks(app);
    // The faults are cleared once the check has run. The stored results keep the states for the
    // picture, and later scenes find a healthy devnet.
    for (const char* host : { "127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6" }) {
        setFaults(host, "{}");
    }
}

/// The add-node dialog of the node settings, filled in with `url`.
void openAddNode(QQuickWindow& window, const QString& url)
{
    openPopup(window, "addNodeDialog");
    QTest::qWait(300);
    // The add-node form is reached through the settings controller's addNodeForm property after
    // the dialog has had 300 ms to open.
    auto* form = topController(window)->property("addNodeForm").value<QObject*>();
    QMetaObject::invokeMethod(form, "editUrl", Q_ARG(QString, url));
    QMetaObject::invokeMethod(form, "editLabel", Q_ARG(QString, QStringLiteral("Home node")));
}

/// Sets the faults of the devnet's node; an empty object clears them.
void setNodeFaults(TeskuWalletApp& app, QByteArray faults)
{
    // Sent to the active node's admin interface. Passing "{}" clears every fault on it.
    finish(adminPut(app, QStringLiteral("/admin/faults"), std::move(faults)));
}

/// Opens the collateral overview once the node is found, and waits for its figures.
void openCollateral(TeskuWalletApp& app, QQuickWindow& window)
{
    awaitNode(app);
    // The devnet outlives each scene's app, so faults left by an earlier scene or run, such as
    // collateral-loading's delay, are cleared before the overview loads.
    setNodeFaults(app, "{}");
    navigate(app, "/miners/collateral");
    QTest::qWait(400);
    QObject* overview = topController(window);
    static_cast<void>(QTest::qWaitFor(
        [&] {
            // Waits until loading has ended and a collateral figure is present, so the picture
            // never shows the overview still empty.
            return !overview->property("loading").toBool() && !overview->property("collateral").toString().isEmpty();
        },
        20'000));
}

/// Opens the amount entry of a deposit or a withdrawal from the overview.
void openCollateralAmount(TeskuWalletApp& app, QQuickWindow& window, bool isDeposit)
{
    openCollateral(app, window);
    // The overview's own actions open the amount entry; the 400 ms covers that page's push.
    call(window, isDeposit ? "deposit" : "withdraw");
    QTest::qWait(400);
}

/// Opens proposal `id` once the node is found, and waits until it shows.
void openProposal(TeskuWalletApp& app, QQuickWindow& window, const char* id)
{
    awaitNode(app);
    // The std::string temporary lives until navigate returns, so its c_str stays valid for the
    // call.
    navigate(app, (std::string("/miners/governance/") + id).c_str());
    QTest::qWait(400);
    QObject* proposal = topController(window);
    // Waits until the node has returned the proposal. "found" stays false for an id the node does
    // not know, which is what proposal-not-found shows without waiting.
    static_cast<void>(QTest::qWaitFor([&] { return proposal->property("found").toBool(); }, 20'000));
}

/// Votes `option` on the proposal on show through the PIN check, and waits for the outcome.
void voteWithPin(QQuickWindow& window, int option)
{
    QObject* proposal = topController(window);
    // The option is chosen first, so submit leads to the PIN check. The proposal controller is
    // kept from before, because topController returns the PIN page while the PIN is typed.
    QMetaObject::invokeMethod(proposal, "select", Q_ARG(int, option));
    call(window, "submit");
    QTest::qWait(400);
    typePin(window, pin);
    // showingResult marks that the vote's outcome, success or failure, is on screen.
    static_cast<void>(QTest::qWaitFor([&] { return proposal->property("showingResult").toBool(); }, 20'000));
}

/// Opens the governance list on tab `tab` (0 all, 1 active, 2 closed) once it has loaded.
void openGovernance(TeskuWalletApp& app, QQuickWindow& window, int tab)
{
    awaitNode(app);
    navigate(app, "/miners/governance");
    QTest::qWait(400);
    QObject* governance = topController(window);
    // The tab is set only after loading ends, so each tab's picture shows the loaded proposals.
    static_cast<void>(QTest::qWaitFor([&] { return !governance->property("loading").toBool(); }, 20'000));
    // The tab bar is found by objectName and switched through its currentIndex property: 0 all, 1
    // active, 2 closed.
    window.findChild<QObject*>(QStringLiteral("governanceTabs"))->setProperty("currentIndex", tab);
}

/// Sets the demo validator's jail on the local devnet.
void jailDemoValidator(TeskuWalletApp& app, const QByteArray& jail)
{
    // The operator address is derived from the active wallet's own address, so the validator being
    // changed is the demo wallet's.
    const std::string operatorAddress
        = tesku::AddressService::toValoperAddress(app.providers().wallets().activeWallet()->address().toStdString());
    // The body says what jail state the devnet gives the validator, for example {"jailed":false}.
    finish(adminPut(app, QStringLiteral("/admin/validators/") + QString::fromStdString(operatorAddress), jail));
}

/// Opens the unjail screen once the node is found, and waits until the node has told.
void openUnjail(TeskuWalletApp& app, QQuickWindow& window)
{
    awaitNode(app);
    navigate(app, "/miners/unjail");
    QTest::qWait(400);
    QObject* unjail = topController(window);
    // "checking" ends once the node has answered or failed, for the jailed, not-jailed, not-found
    // and check-failed pictures alike.
    static_cast<void>(QTest::qWaitFor([&] { return !unjail->property("checking").toBool(); }, 20'000));
}

/// Unjails the validator on show through the PIN check, and waits for the outcome.
void unjailWithPin(QQuickWindow& window)
{
    // Kept before the unjail call, because the PIN page is on top while the PIN is typed.
    QObject* unjail = topController(window);
    call(window, "unjail");
    QTest::qWait(400);
    typePin(window, pin);
    static_cast<void>(QTest::qWaitFor([&] { return unjail->property("showingResult").toBool(); }, 20'000));
}

// Order matters only through the shared devnet: each scene gets a fresh app, but scenes that
// change the devnet put it back before the next one, except for the faults openCollateral clears.
std::vector<Scene> scenes()
{
    // The arguments the onboarding PIN route receives: the phrase to import and the wallet's name.
    const QVariantMap pinExtra { { QStringLiteral("mnemonic"), demoPhrase },
        { QStringLiteral("name"), QStringLiteral("Main") } };
    // The amount is passed as a string in ntesku, the unit the route reads.
    const QVariantMap confirmExtra { { QStringLiteral("toAddress"), recipient },
        { QStringLiteral("amountNtesku"), QStringLiteral("12500000000") } };
    return {
        { "pin-login", QStringLiteral("/auth/pin"), true, {} },
        { "pin-login-wrong", QStringLiteral("/auth/pin"), true,
            [](auto&, auto& window) { typePin(window, QStringLiteral("111111")); } },
        { "pin-login-cooldown", QStringLiteral("/auth/pin"), true,
            [](TeskuWalletApp& app, QQuickWindow& window) {
                // Wiping is turned off first, so five wrong PINs lead to the cooldown picture
                // instead of a wiped store.
                finish(app.providers().secureStorage()->setWipeOnFailedAttempts(false));
                for (int attempt = 0; attempt < 5; ++attempt) {
                    typePin(window, QStringLiteral("111111"));
                }
            } },
        { "pin-verify", QStringLiteral("/home"), true, [](auto& app, auto&) { navigate(app, "/auth/pin-verify"); } },
        { "pin-change-current", QStringLiteral("/home"), true,
            [](auto& app, auto&) { navigate(app, "/auth/pin-change"); } },
        { "pin-change-new", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                navigate(app, "/auth/pin-change");
                // The current PIN moves the flow to the new-PIN step. Each further typePin below
                // is one more step.
                typePin(window, pin);
            } },
        { "pin-change-confirm", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                navigate(app, "/auth/pin-change");
                typePin(window, pin);
                typePin(window, QStringLiteral("975310"));
            } },
        { "pin-change-mismatch", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                navigate(app, "/auth/pin-change");
                typePin(window, pin);
                typePin(window, QStringLiteral("975310"));
                // The confirmation differs from "975310" in its last digit, so this picture shows
                // the mismatch.
                typePin(window, QStringLiteral("975311"));
            } },
        { "home", QStringLiteral("/home"), true, [](auto& app, auto&) { awaitNode(app); } },
        { "home-empty", QStringLiteral("/home"), false, {} },
        { "wallet", QStringLiteral("/home"), true, openWallet },
        { "wallet-ntesku", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                openWallet(app, window);
                call(window, "toggleUnit");
            } },
        { "wallet-tx-detail", QStringLiteral("/home"), true,
            [](TeskuWalletApp& app, QQuickWindow& window) {
                openWallet(app, window);
                clickOn(window, "txHistoryTile");
            } },
        { "wallet-seed-phrase", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                openWallet(app, window);
                QStringList cells;
                const QStringList words = demoPhrase.split(u' ');
                // Cells are numbered from 1, as in "1. topic".
                for (qsizetype index = 0; index < words.size(); ++index) {
                    cells.append(QString::number(index + 1) + QStringLiteral(". ") + words[index]);
                }
                // The PIN check before it has its own pictures.
                QMetaObject::invokeMethod(topController(window), "seedPhraseShown", Q_ARG(QStringList, cells));
            } },
        { "wallet-rename", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                openWallet(app, window);
                openPopup(window, "renameWalletDialog");
            } },
        { "wallet-delete", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                openWallet(app, window);
                openPopup(window, "deleteWalletDialog");
            } },
        { "wallet-not-found", QStringLiteral("/home"), true, [](auto& app, auto&) { navigate(app, "/wallet/404"); } },
        { "send-form", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                navigate(app, "/send");
                fillSendForm(window, recipient, QStringLiteral("12.5"));
            } },
        { "send-form-ntesku", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                navigate(app, "/send");
                fillSendForm(window, recipient, QStringLiteral("12.5"));
                // The unit is switched after the amount is typed, so the picture shows the same
                // amount converted into ntesku.
                QMetaObject::invokeMethod(amountInput(window), "switchUnit", Q_ARG(QString, QStringLiteral("ntesku")));
            } },
        { "send-form-empty-errors", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                navigate(app, "/send");
                call(window, "submit");
            } },
        { "send-form-errors", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                // The balance is loaded first, so the amount is checked against real figures and
                // not against a balance still loading.
                awaitBalance(app);
                navigate(app, "/send");
                fillSendForm(
                    window, app.providers().wallets().activeWallet()->address(), QStringLiteral("1,000,000,000"));
                call(window, "submit");
            } },
        { "send-confirm", QStringLiteral("/home"), true,
            [confirmExtra](auto& app, auto&) { navigate(app, "/send/confirm", confirmExtra); } },
        { "send-result-success", QStringLiteral("/home"), true,
            [](auto& app, auto&) { navigate(app, "/send/result", sendOutcome(true, sampleHash, "")); } },
        { "send-result-failure", QStringLiteral("/home"), true,
            [](auto& app, auto&) {
                navigate(app, "/send/result",
                    sendOutcome(
                        false, "", "account sequence mismatch, expected 13, got 12: incorrect account sequence"));
            } },
        { "send-result-unconfirmed", QStringLiteral("/home"), true,
            [](auto& app, auto&) {
                // Not a success, yet carrying a hash: that is what the unconfirmed result shows.
                // The grant variant below is built the same way.
                QVariantMap outcome = sendOutcome(false, sampleHash, "");
                outcome.insert(QStringLiteral("unconfirmed"), true);
                navigate(app, "/send/result", outcome);
            } },
        { "send-confirm-identical", QStringLiteral("/home"), true,
            [confirmExtra](auto& app, auto& window) {
                navigate(app, "/send/confirm", confirmExtra);
                // Gives the confirm page time to come up, so the dialog can be found among its
                // children.
                QTest::qWait(400);
                openPopup(window, "identicalTransferDialog");
            } },
        { "miners", QStringLiteral("/home"), true, [](auto& app, auto&) { navigate(app, "/miners"); } },
        { "governance-all", QStringLiteral("/home"), true,
            [](auto& app, auto& window) { openGovernance(app, window, 0); } },
        { "governance-active", QStringLiteral("/home"), true,
            [](auto& app, auto& window) { openGovernance(app, window, 1); } },
        { "governance-closed", QStringLiteral("/home"), true,
            [](auto& app, auto& window) { openGovernance(app, window, 2); } },
        // Opened before any node is found: the list is empty.
        { "governance-empty", QStringLiteral("/miners/governance"), true, {} },
        { "proposal-voting", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                openProposal(app, window, "3");
                // Option 1 is selected but not submitted, so the picture shows a vote being
                // chosen.
                QMetaObject::invokeMethod(topController(window), "select", Q_ARG(int, 1));
            } },
        { "proposal-closed", QStringLiteral("/home"), true,
            [](auto& app, auto& window) { openProposal(app, window, "2"); } },
        { "proposal-not-found", QStringLiteral("/home"), true,
            [](auto& app, auto&) { navigate(app, "/miners/governance/abc"); } },
        { "vote-submitted", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                openProposal(app, window, "3");
                voteWithPin(window, 1);
            } },
        { "vote-failed", QStringLiteral("/home"), true,
            [](TeskuWalletApp& app, QQuickWindow& window) {
                openProposal(app, window, "4");
                // The voting ends while the proposal is on screen; the devnet gets it back after.
                finish(adminPut(app, QStringLiteral("/admin/proposals/4"), R"({"status":"PROPOSAL_STATUS_PASSED"})"));
                voteWithPin(window, 1);
                finish(adminPut(
                    app, QStringLiteral("/admin/proposals/4"), R"({"status":"PROPOSAL_STATUS_VOTING_PERIOD"})"));
            } },
        { "collateral", QStringLiteral("/home"), true, openCollateral },
        { "collateral-empty", QStringLiteral("/home"), true,
            [](TeskuWalletApp& app, QQuickWindow& window) {
                // A second wallet, which has never deposited, becomes the active one.
                finish(discard(app.providers().wallets().importWallet(
                    QStringLiteral("Second"), tesku::toSecretString(emptyAccountPhrase))));
                openCollateral(app, window);
            } },
        { "collateral-deposit-error", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                openCollateralAmount(app, window, true);
                // Typed with thousands separators, as a person would type it, and larger than any
                // collateral the account could hold.
                enterAmount(window, QStringLiteral("1,000,000,000"));
                call(window, "submit");
            } },
        { "collateral-withdraw-max", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                openCollateralAmount(app, window, false);
                // The unit is switched with an empty amount so that setMax fills in the maximum in
                // ntesku.
                enterAmount(window, QString(), QStringLiteral("ntesku"));
                QMetaObject::invokeMethod(amountInput(window), "setMax");
            } },
        { "collateral-confirm", QStringLiteral("/home"), true,
            [](auto& app, auto&) {
                navigate(app, "/miners/collateral/confirm",
                    QVariantMap { { QStringLiteral("amountNtesku"), QStringLiteral("1234567891") },
                        { QStringLiteral("isDeposit"), true } });
            } },
        { "collateral-deposit-success", QStringLiteral("/home"), true,
            [](auto& app, auto&) {
                navigate(app, "/miners/collateral/result", collateralOutcome(true, true, false, ""));
            } },
        { "collateral-withdraw-failure", QStringLiteral("/home"), true,
            [](auto& app, auto&) {
                navigate(app, "/miners/collateral/result",
                    collateralOutcome(false, false, false,
                        "insufficient collateral: 1000ntesku < 900000000000ntesku: insufficient collateral"));
            } },
        { "collateral-deposit-unconfirmed", QStringLiteral("/home"), true,
            [](auto& app, auto&) {
                navigate(app, "/miners/collateral/result", collateralOutcome(true, false, true, ""));
            } },
        // Last of the collateral scenes: the figures are held back while it is taken.
        { "collateral-loading", QStringLiteral("/home"), true,
            [](auto& app, auto&) {
                awaitNode(app);
                // Answers to requests whose path matches "collateral/" are delayed by 5 s. The
                // picture is taken within that time, and the delay stays on the devnet until
                // openCollateral clears the faults.
                setNodeFaults(app, R"({"latency_ms":5000,"delay_matching":"collateral/"})");
                navigate(app, "/miners/collateral");
                // Long enough for the page to open and start loading, but well short of the 5 s
                // delay.
                QTest::qWait(600);
            } },
        { "grant-form-error", QStringLiteral("/home"), true,
            [](TeskuWalletApp& app, QQuickWindow& window) {
                navigate(app, "/miners/grant");
                QMetaObject::invokeMethod(topController(window), "editAddress",
                    Q_ARG(QString, app.providers().wallets().activeWallet()->address()));
                call(window, "submit");
            } },
        { "grant-confirm", QStringLiteral("/home"), true,
            [](auto& app, auto&) {
                navigate(app, "/miners/grant/confirm", QVariantMap { { QStringLiteral("granteeAddress"), recipient } });
            } },
        { "grant-result-success", QStringLiteral("/home"), true,
            [](auto& app, auto&) { navigate(app, "/miners/grant/result", sendOutcome(true, sampleHash, "")); } },
        { "grant-result-failure", QStringLiteral("/home"), true,
            [](auto& app, auto&) {
                navigate(app, "/miners/grant/result",
                    sendOutcome(false, "",
                        "failed to execute message; message index: 0: granter and grantee cannot be same: invalid "
                        "request"));
            } },
        { "grant-result-unconfirmed", QStringLiteral("/home"), true,
            [](auto& app, auto&) {
                QVariantMap outcome = sendOutcome(false, sampleHash, "");
                outcome.insert(QStringLiteral("unconfirmed"), true);
                navigate(app, "/miners/grant/result", outcome);
            } },
        { "unjail-jailed", QStringLiteral("/home"), true, openUnjail },
        { "unjail-not-jailed", QStringLiteral("/home"), true,
            [](TeskuWalletApp& app, QQuickWindow& window) {
                awaitNode(app);
                // The validator is unjailed only while the screen checks, and jailed again after,
                // so later scenes find it jailed.
                jailDemoValidator(app, R"({"jailed":false})");
                openUnjail(app, window);
                jailDemoValidator(app, R"({"jailed":true})");
            } },
        { "unjail-not-found", QStringLiteral("/miners/unjail"), false, {} },
        { "unjail-check-failed", QStringLiteral("/home"), true,
            [](TeskuWalletApp& app, QQuickWindow& window) {
                awaitNode(app);
                finish(adminPut(
                    app, QStringLiteral("/admin/faults"), R"({"fail_matching":"staking/v1beta1/validators"})"));
                openUnjail(app, window);
                finish(adminPut(app, QStringLiteral("/admin/faults"), "{}"));
            } },
        { "unjail-success", QStringLiteral("/home"), true,
            [](TeskuWalletApp& app, QQuickWindow& window) {
                openUnjail(app, window);
                unjailWithPin(window);
                // The successful unjail changed the devnet, so the jail is restored for later
                // scenes and runs.
                jailDemoValidator(app, R"({"jailed":true})");
            } },
        { "unjail-failed", QStringLiteral("/home"), true,
            [](TeskuWalletApp& app, QQuickWindow& window) {
                awaitNode(app);
                // The jail time is not over yet: the chain refuses the unjail.
                jailDemoValidator(app, R"({"jailed":true,"jailed_until":"2999-01-01T00:00:00Z"})");
                openUnjail(app, window);
                unjailWithPin(window);
                jailDemoValidator(app, R"({"jailed":true})");
            } },
        { "settings", QStringLiteral("/home"), true,
            [](auto& app, auto&) {
                awaitNode(app);
                navigate(app, "/settings");
            } },
        { "settings-security", QStringLiteral("/home"), true,
            [](auto& app, auto&) { navigate(app, "/settings/security"); } },
        { "settings-nodes", QStringLiteral("/home"), true,
            [](auto& app, auto&) {
                // The nodes are given every state before the page opens, so the list shows the
                // results of a finished check.
                scanNodesInEveryState(app);
                navigate(app, "/settings/nodes");
            } },
        { "settings-nodes-scanning", QStringLiteral("/home"), true,
            [](auto& app, auto&) {
                awaitChecks(app);
                navigate(app, "/settings/nodes");
                // Slow answers keep the checks running while the picture is taken.
                for (const char* host : { "127.0.0.3", "127.0.0.5", "127.0.0.7" }) {
                    setFaults(host, R"({"latency_ms":5000})");
                }
                app.providers().nodes().triggerHealthCheck();
                QTest::qWait(400);
                for (const char* host : { "127.0.0.3", "127.0.0.5", "127.0.0.7" }) {
                    setFaults(host, "{}");
                }
            } },
        { "settings-nodes-add", QStringLiteral("/home"), true,
            [](auto& app, auto& window) {
                awaitChecks(app);
                navigate(app, "/settings/nodes");
                QTest::qWait(400);
                openAddNode(window, QStringLiteral("https://node.example:8000"));
            } },
        { "settings-nodes-add-listed", QStringLiteral("/home"), true,
            [](TeskuWalletApp& app, QQuickWindow& window) {
                awaitChecks(app);
                navigate(app, "/settings/nodes");
                QTest::qWait(400);
                // A node already in the list, written with an upper-case scheme and a trailing
                // slash, so adding it shows the form's "already listed" state.
                openAddNode(window, QStringLiteral("HTTP://127.0.0.2:8000/"));
                auto* form = topController(window)->property("addNodeForm").value<QObject*>();
                bool added = false;
                // add is called for what it shows on the form. Its result is only received because
                // Q_RETURN_ARG needs a target.
                QMetaObject::invokeMethod(form, "add", Q_RETURN_ARG(bool, added));
            } },
        { "receive", QStringLiteral("/home"), true, [](auto& app, auto&) { navigate(app, "/receive"); } },
        { "receive-no-wallet", QStringLiteral("/receive"), false, {} },
        { "onboarding-welcome", QStringLiteral("/onboarding/create"), false, {} },
        { "onboarding-backup", QStringLiteral("/onboarding/create"), false,
            [](auto& app, auto&) { navigate(app, "/onboarding/backup"); } },
        { "onboarding-backup-written", QStringLiteral("/onboarding/create"), false,
            [](auto& app, auto& window) {
                navigate(app, "/onboarding/backup");
                call(window, "confirmWrittenDown");
            } },
        { "onboarding-backup-check-wrong", QStringLiteral("/onboarding/create"), false,
            [](auto& app, auto& window) {
                navigate(app, "/onboarding/backup");
                call(window, "confirmWrittenDown");
                call(window, "startCheck");
                QTest::qWait(300);
                retype(window, "checkAnswerField", QStringLiteral("wrong"), Qt::Key_Return);
            } },
        { "onboarding-import-suggestions", QStringLiteral("/onboarding/create"), false,
            [](auto& app, auto& window) {
                navigate(app, "/onboarding/import");
                QObject* controller = topController(window);
                // The first five words of the phrase are typed into their fields, and the sixth
                // gets "ab", so the picture shows word suggestions for it.
                for (int index = 0; index < 5; ++index) {
                    QMetaObject::invokeMethod(controller, "editWord", Q_ARG(int, index),
                        Q_ARG(QString, demoPhrase.section(u' ', index, index)));
                }
                QMetaObject::invokeMethod(controller, "editWord", Q_ARG(int, 5), Q_ARG(QString, QStringLiteral("ab")));
            } },
        { "onboarding-import-paste-error", QStringLiteral("/onboarding/create"), false,
            [](auto& app, auto& window) {
                navigate(app, "/onboarding/import");
                QObject* controller = topController(window);
                // Paste mode, then 23 of the 24 words, then import, so the picture shows the error
                // for an incomplete phrase.
                controller->setProperty("pasteMode", true);
                QMetaObject::invokeMethod(
                    controller, "editPastedText", Q_ARG(QString, demoPhrase.section(u' ', 0, 22)));
                QMetaObject::invokeMethod(controller, "importPhrase");
            } },
        { "onboarding-name", QStringLiteral("/onboarding/create"), false,
            [](auto& app, auto&) { navigate(app, "/onboarding/name", demoPhrase); } },
        { "onboarding-name-empty", QStringLiteral("/onboarding/create"), false,
            [](auto& app, auto& window) {
                navigate(app, "/onboarding/name", demoPhrase);
                QTest::qWait(400);
                // The name field is emptied by keys and Continue is clicked, so the empty-name
                // error shows.
                retype(window, "walletNameField", QString());
                clickOn(window, "continueButton");
            } },
        { "onboarding-set-pin", QStringLiteral("/onboarding/create"), false,
            [pinExtra](auto& app, auto& window) {
                navigate(app, "/onboarding/pin", pinExtra);
                // Three digits pressed one at a time, so the picture shows a PIN being entered.
                for (int digit : { 2, 4, 6 }) {
                    QMetaObject::invokeMethod(topController(window), "pressDigit", Q_ARG(int, digit));
                }
            } },
        { "onboarding-set-pin-mismatch", QStringLiteral("/onboarding/create"), false,
            [pinExtra](auto& app, auto& window) {
                navigate(app, "/onboarding/pin", pinExtra);
                // The first six digits set a PIN and the next six, in reverse order, confirm
                // something else, which gives the mismatch.
                for (int digit : { 1, 2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1 }) {
                    QMetaObject::invokeMethod(topController(window), "pressDigit", Q_ARG(int, digit));
                }
            } },
    };
}

/// Says each text or icon of the picture of `scene` that is hard to read; false if any is.
bool readsWell(QQuickWindow& window, const QImage& picture, const char* scene)
{
    // Each finding gives the text or icon, its ratio, the ratio needed and the two colours. An
    // empty result is what makes the picture pass.
    const std::vector<tesku::screens::LowContrast> found = tesku::screens::lowContrast(window, picture);
    for (const tesku::screens::LowContrast& low : found) {
        std::cerr << "tesku-screens: " << scene << ": \"" << low.what.toStdString() << "\" contrasts "
                  << QString::number(low.ratio, 'f', 2).toStdString() << ":1, needs " << low.needed << ":1 ("
                  << low.foreground.name().toStdString() << " on " << low.background.name().toStdString() << ")"
                  << std::endl;
    }
    return found.empty();
}

/// A small desktop's window and a large one's: each scene is taken at both.
const std::array<QSize, 2> pictureSizes { QSize(800, 600), QSize(1920, 1080) };

/// Where this run puts its pictures, and how it draws them.
struct Run {
    // The directory every picture of this run is saved in.
    QDir output;
    // Either "light" or "dark", as main has checked; it becomes part of each file name.
    QString theme;
    // Named in the file names, and checked against the window before any picture is taken.
    Renderer renderer;
};

/// Takes the window at each of the picture sizes, as SCENE-THEME-WIDTHxHEIGHT-RENDERER.png with
/// its map of controls; false when a picture could not be saved or is hard to read.
bool takePictures(QQuickWindow& window, const Run& run, const QString& scene)
{
    bool allGood = true;
    for (const QSize size : pictureSizes) {
        // Resizing is asynchronous. The wait (five seconds by default) is for the size to take,
        // and the 300 ms after it lets the layout settle before the grab.
        window.resize(size);
        static_cast<void>(QTest::qWaitFor([&] { return window.size() == size; }));
        QTest::qWait(300);
        const QImage picture = window.grabWindow();
        const QString file = tesku::screens::pictureFileName(
            tesku::screens::pictureName(scene + u'-' + run.theme, size), run.renderer);
        // The contrast check runs only for a picture that was saved, because && short-circuits.
        const bool good = tesku::screens::savePicture(window, picture, run.output, file)
            && readsWell(window, picture, file.toStdString().c_str());
        if (good) {
            std::cout << run.output.filePath(file).toStdString() << ".png" << std::endl;
        }
        // A failed size does not stop the other size from being taken.
        allGood = allGood && good;
    }
    return allGood;
}

/// Renders one scene at each picture size; false when the window never came up, drew with
/// the other renderer, or a picture is hard to read.
bool render(const Scene& scene, const Run& run, int number)
{
    // A new scratch directory for each scene, removed when render returns, so no scene sees
    // another's stores.
    QTemporaryDir data;
    // One schema per scene number keeps each scene's secrets apart in the keyring. removeAll at
    // the end deletes them.
    const std::string schema = "org.tesku.Wallet.Screens.S" + std::to_string(number);
    auto secrets = std::make_shared<tesku::LibsecretStore>(schema);
    tesku::OpenedStores stores = finish(tesku::openStores(data.path(), secrets));
    tesku::ProvidersConfig config;
    config.secretStore = secrets;
    config.biometrics = std::make_shared<tesku::FprintdAuthenticator>();
    // Set before the app is built, so the window opens directly on the scene's route.
    stores.initialRoute = scene.initialRoute;
    auto app = std::make_unique<TeskuWalletApp>(std::move(stores), std::move(config));
    if (scene.withWallet) {
        // The wallet and the PIN exist before the window is shown, so the first page already knows
        // about them.
        finish(discard(
            app->providers().wallets().importWallet(QStringLiteral("Main"), tesku::toSecretString(demoPhrase))));
        finish(app->providers().authService().createPin(pin));
    }
    app->show();
    // The engine's first root object is taken as the window. qobject_cast yields null if it is
    // anything else.
    auto* window = qobject_cast<QQuickWindow*>(app->engine().rootObjects().first());
    if (!QTest::qWaitForWindowExposed(window)) {
        return false;
    }
    // A window that drew with the other renderer would give pictures named for the wrong one, so
    // the scene fails instead.
    if (!tesku::screens::drawsWith(*window, run.renderer)) {
        std::cerr << "tesku-screens: the window does not draw with " << nameOf(run.renderer).toStdString() << std::endl;
        return false;
    }
    // The pointer rests outside the window, as nobody points at a screen they are reading.
    QCursor::setPos(window->screen(), window->screen()->geometry().bottomRight());
    // prepare always runs at the smaller size. takePictures resizes for each picture afterwards.
    window->resize(pictureSizes.front());
    QTest::qWait(400);
    if (scene.prepare) {
        scene.prepare(*app, *window);
    }
    // 600 ms for the last step of prepare, such as a popup opening, to finish before the first
    // grab.
    QTest::qWait(600);
    const bool saved = takePictures(*window, run, QString::fromLatin1(scene.name));
    // Tearing the app down during a scan would cut its requests short, so the wait lasts up to 20
    // s.
    static_cast<void>(QTest::qWaitFor([&] { return !app->providers().nodeManager().isScanning(); }, 20'000));
    // Removes everything stored under this scene's schema; the store goes away when render
    // returns.
    finish(secrets->removeAll());
    return saved;
}

// Used only for the dark theme. Its window and base colours are dark and its text colours white.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x12, 0x14, 0x18));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(0x1c, 0x1f, 0x24));
    palette.setColor(QPalette::Text, Qt::white);
    return palette;
}

} // namespace

int main(int argc, char* argv[])
{
    tesku::initCryptoLibrary();
    QGuiApplication application(argc, argv);
    // The renderer is parsed only when exactly three arguments are given. If it is not, the usage
    // check below exits before argv[2] is read.
    const std::optional<Renderer> renderer
        = argc == 4 ? tesku::screens::rendererNamed(QString::fromLatin1(argv[3])) : std::nullopt;
    if (!renderer || (qstrcmp(argv[2], "light") != 0 && qstrcmp(argv[2], "dark") != 0)) {
        std::cerr << "usage: tesku-screens OUTPUT_DIRECTORY light|dark opengl|software" << std::endl;
        // Exit code 2 for a wrong command line, apart from 1 for scenes that failed.
        return 2;
    }
    // Chosen before the QML module is prepared and before any window exists.
    tesku::screens::drawWith(*renderer);
    const Run run { QDir(QString::fromLocal8Bit(argv[1])), QString::fromLatin1(argv[2]), *renderer };
    if (run.theme == QStringLiteral("dark")) {
        // Without a desktop portal the theme follows the palette.
        QGuiApplication::setPalette(darkPalette());
    }
    tesku::QmlModule::prepare();
    int failures = 0;
    int number = 0;
    // Scene numbers start at 1 and give each scene its own keyring schema in render.
    for (const Scene& scene : scenes()) {
        if (!render(scene, run, ++number)) {
            std::cerr << "tesku-screens: could not render " << scene.name << " well" << std::endl;
            ++failures;
        }
    }
    // Every scene is tried even after a failure; the exit code is 1 if any failed.
    return failures == 0 ? 0 : 1;
}

#include "state/wallets_notifier.h"
#include "storage/secret_text.h"
#include "ui/app/app_routes.h"
#include "ui/nav/route_table.h"
#include "ui/nav/router.h"

#include "in_memory_app_test.h"
#include "sample_navigation.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>

#include <algorithm>

#include "example_genesis.h"

namespace tesku::testing {
namespace {

/// One control a screen reader can act on, as it finds it in the accessible tree.
struct AccessibleControl {
    QAccessibleInterface* node;
    QQuickItem* item;
};

/// Whether a person acts on `node`: a button of any kind, a field to type in, a link.
bool takesInput(QAccessibleInterface& node)
{
    if (node.object()->inherits("QQuickAbstractButton")) {
        return true;
    }
    switch (node.role()) {
    case QAccessible::EditableText:
        return !node.state().readOnly;
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
        return true;
    default:
        return false;
    }
}

void collectControls(QAccessibleInterface* node, std::vector<AccessibleControl>& found)
{
    if (node->state().invisible) {
        return;
    }
    auto* item = qobject_cast<QQuickItem*>(node->object());
    if (item != nullptr && takesInput(*node)) {
        found.push_back({ node, item });
    }
    for (int index = 0; index < node->childCount(); ++index) {
        if (QAccessibleInterface* child = node->child(index)) {
            collectControls(child, found);
        }
    }
}

/// What a screen reader says the control is. Qt names a button by its text once a screen reader
/// listens, which no bus tells it offscreen: a name given explicitly comes first, as it does
/// there. A password field never has a name in Qt: its description labels it.
QString spokenName(const AccessibleControl& control)
{
    const QString name = control.node->state().passwordEdit ? control.node->text(QAccessible::Description)
                                                            : control.node->text(QAccessible::Name);
    if (!name.isEmpty() || !control.item->inherits("QQuickAbstractButton")) {
        return name;
    }
    return control.item->property("text").toString();
}

/// How a failure names the control: what a screen reader says of it and where it is.
std::string describe(const AccessibleControl& control)
{
    return (QString::fromLatin1(control.item->metaObject()->className()) + QStringLiteral(" \"")
        + control.item->objectName() + QStringLiteral("\" named \"") + spokenName(control) + QStringLiteral("\""))
        .toStdString();
}

/// The list whose rows the arrow keys walk, when `item` is one of its rows; its header and
/// footer are no rows.
QQuickItem* listOfRow(QQuickItem* item)
{
    const QQuickItem* content = item->parentItem();
    QQuickItem* view = content != nullptr ? content->parentItem() : nullptr;
    if (view == nullptr || !view->inherits("QQuickItemView")
        || view->property("contentItem").value<QQuickItem*>() != content) {
        return nullptr;
    }
    const bool headerOrFooter = view->property("headerItem").value<QQuickItem*>() == item
        || view->property("footerItem").value<QQuickItem*>() == item;
    return headerOrFooter || !view->property("keyNavigationEnabled").toBool() ? nullptr : view;
}

/// Every built screen as a screen reader and a keyboard meet it, over stores in memory with
/// one wallet restored.
class AccessibleWalk : public InMemoryAppTest {
protected:
    void SetUp() override
    {
        makeApp(QStringLiteral("/home"));
        runTask(m_app->providers().wallets().importWallet(
            QStringLiteral("Savings"), toSecretString(devnode::test::genesis::demoMnemonic)));
        showScreens();
        // Pages that open the browser open nothing here: the walk only counts the pages asked for.
        QQmlComponent recorder(&m_app->engine());
        recorder.setData("import QtQml\nQtObject { signal opened(url page) }", QUrl());
        m_browser.reset(recorder.create());
        ASSERT_NE(m_browser, nullptr) << recorder.errorString().toStdString();
        for (const char* scheme : { "http", "https", "file" }) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), m_browser.get(), "opened");
        }
    }

    void TearDown() override
    {
        for (const char* scheme : { "http", "https", "file" }) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
        InMemoryAppTest::TearDown();
    }

    /// The navigation that shows `route` with the restored wallet where it takes one.
    [[nodiscard]] std::pair<QString, QVariant> navigationTo(const Route& route) const
    {
        auto [path, extra] = sampleNavigation(route);
        if (route.path == QStringLiteral("/wallet/:id")) {
            path = QStringLiteral("/wallet/") + m_app->providers().wallets().wallets().front().id();
        }
        return { path, extra };
    }

    /// Shows `path` afresh in place of whatever shows, and returns what a screen reader finds.
    [[nodiscard]] std::vector<AccessibleControl> open(const QString& path, const QVariant& extra) const
    {
        const QQuickItem* before = m_screens->topPage();
        m_app->router().go(path, extra);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QQuickItem* page = m_screens->topPage();
                return page != nullptr && page != before && m_screens->path() == path;
            },
            uiPatienceMs));
        // Screens that list nodes change with a scan: they are walked once it is over.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_app->providers().nodeManager().isScanning(); }, uiPatienceMs));
        // Offscreen there is no bus to say a screen reader listens: the controls built so far
        // are told here, as the bus would tell them.
        QAccessible::setActive(true);
        std::vector<AccessibleControl> found;
        collectControls(QAccessible::queryAccessibleInterface(m_screens->window()), found);
        return found;
    }

    /// What the Tab key reaches, going round the window once.
    [[nodiscard]] QSet<QQuickItem*> tabChain() const
    {
        QQuickWindow* window = m_screens->window();
        QSet<QQuickItem*> reached;
        constexpr int mostStops = 300;
        for (int stop = 0; stop < mostStops; ++stop) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem* focused = window->activeFocusItem();
            if (focused == nullptr || reached.contains(focused)) {
                break;
            }
            reached.insert(focused);
        }
        return reached;
    }

    /// Whether the keyboard reaches `item`: Tab lands on it or inside it, or on the list whose
    /// row it is, where the arrow keys take over.
    [[nodiscard]] static bool reachable(QQuickItem* item, const QSet<QQuickItem*>& chain)
    {
        const QQuickItem* list = listOfRow(item);
        return std::any_of(chain.begin(), chain.end(), [&](const QQuickItem* stop) {
            return stop == item || item->isAncestorOf(stop) || (list != nullptr && list->isAncestorOf(stop));
        });
    }

    std::unique_ptr<QObject> m_browser;
};

TEST_F(AccessibleWalk, EveryControlOfEveryBuiltScreenIsNamedOnTheTabChainAndPressable)
{
    for (const Route& route : appRouteTable().routes()) {
        const auto [path, extra] = navigationTo(route);
        SCOPED_TRACE(path.toStdString());
        const std::vector<AccessibleControl> controls = open(path, extra);
        const QSet<QQuickItem*> chain = tabChain();
        std::vector<std::string> keys;
        for (const AccessibleControl& control : controls) {
            keys.push_back(describe(control));
            EXPECT_FALSE(spokenName(control).trimmed().isEmpty()) << describe(control);
            if (control.item->isEnabled()) {
                EXPECT_TRUE(reachable(control.item, chain)) << "off the Tab chain: " << describe(control);
            }
        }
        // Each press runs on the screen shown afresh, as the one before may have left it.
        for (const std::string& key : keys) {
            const std::vector<AccessibleControl> fresh = open(path, extra);
            const auto found = std::find_if(
                fresh.begin(), fresh.end(), [&](const AccessibleControl& control) { return describe(control) == key; });
            if (found == fresh.end()) {
                ADD_FAILURE() << "gone when shown again: " << key;
                continue;
            }
            const AccessibleControl& control = *found;
            if (control.node->role() == QAccessible::EditableText) {
                continue;
            }
            QAccessibleActionInterface* actions = control.node->actionInterface();
            ASSERT_NE(actions, nullptr) << describe(control);
            EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
                << describe(control);
            if (!control.item->inherits("QQuickAbstractButton")) {
                continue;
            }
            const bool enabled = control.item->isEnabled();
            QSignalSpy clicks(control.item, SIGNAL(clicked()));
            const std::string name = describe(control);
            actions->doAction(QAccessibleActionInterface::pressAction());
            EXPECT_EQ(clicks.count(), enabled ? 1 : 0) << "pressed: " << name;
        }
    }
}

} // namespace
} // namespace tesku::testing

/*
 * Guards QML against showing outside text as markup and against fetching anything over the
 * network. MarkupWalk takes QML sources keyed by name and reports, per file, the lines where such
 * text may be read as markup. The first test checks the walk on a small sample with known answers.
 * The second runs it over every QML file in the module and fails once for each file with findings.
 * The third loads an image, a component and a script request from a loopback server and expects no
 * connection.
 */
#include "ui/app/qml_module.h"

#include "markup_walk.h"
#include "qml_test_setup.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tesku {
namespace {

TEST(OutsideText, TheWalkFindsATextThatMayBeMarkup)
{
    // Line numbers in findings count from 1 within each source. By the expected list: fixed
    // literals, a ternary of literals and PlainText labels pass, while a concatenation is reported
    // at its first line.
    const QMap<QString, QString> files {
        { QStringLiteral("Screen"), QStringLiteral(R"(Column {
    Label {
        text: "Fixed \"words\""
    }
    Label {
        textFormat: Text.PlainText
        text: controller.walletName
    }
    Text {
        text: "Hello, "
              + controller.walletName
    }
    Label {
        text: controller.memo
        Label {
            textFormat: Text.PlainText
        }
    }
    Button {
        text: controller.nodeLabel
        ToolTip.text: controller.proposalTitle
    }
    Button {
        text: controller.nodeLabel
        contentItem: Label {
            text: controller.nodeLabel
        }
    }
    Tag {
        words: controller.walletName
    }
    Tag {
        words: "Active"
    }
    RoundButton {
        text: modelData // no outside text: the keypad's digits
    }
    RoundButton {
        text: modelData // no outside text:
    }
    Button {
        text: controller.busy ? "Checking..." : "Check Again"
    }
    delegate: Label {
        text: modelData
    }
})") },
        // A widget handing its property on to a button: its callers must give fixed words.
        { QStringLiteral("Tag"), QStringLiteral(R"(ToolButton {
    id: tag
    property string words
    text: tag.words
})") },
    };
    const QMap<QString, QStringList> expected {
        { QStringLiteral("Screen"),
            { QStringLiteral("10: \"Hello, \""), QStringLiteral("14: controller.memo"),
                QStringLiteral("20: controller.nodeLabel"), QStringLiteral("21: controller.proposalTitle"),
                QStringLiteral("26: controller.nodeLabel"), QStringLiteral("30: controller.walletName"),
                QStringLiteral("39: modelData // no outside text:"), QStringLiteral("45: modelData") } },
    };
    // Files without findings are absent from the map, which is why Tag has no entry.
    const QMap<QString, QStringList> found = testing::MarkupWalk(files).findings();
    // On a mismatch the lines found for Screen are printed one per line.
    EXPECT_EQ(found, expected) << found.value(QStringLiteral("Screen")).join(QLatin1Char('\n')).toStdString();
}

TEST(OutsideText, NoTextOfAnyScreenOrWidgetIsReadAsMarkup)
{
    QMap<QString, QString> files;
    // Walks every .qml file under the module's resource path, subfolders included.
    QDirIterator qmlFiles(
        QStringLiteral(":/Tesku/Wallet"), { QStringLiteral("*.qml") }, QDir::Files, QDirIterator::Subdirectories);
    while (qmlFiles.hasNext()) {
        QFile file(qmlFiles.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        files.insert(QFileInfo(file).baseName(), QString::fromUtf8(file.readAll()));
    }
    // An empty walk would report nothing and pass, so the file count shows the resource was found.
    ASSERT_GT(files.size(), 50) << "the walk found the module's files";
    const QMap<QString, QStringList> findings = testing::MarkupWalk(files).findings();
    for (auto found = findings.cbegin(); found != findings.cend(); ++found) {
        ADD_FAILURE() << found.key().toStdString()
                      << " shows a text that may come from outside as markup (make it plain text) at\n"
                      << found.value().join(QLatin1Char('\n')).toStdString();
    }
}

TEST(OutsideText, TheQmlEngineFetchesNothingFromTheNetwork)
{
    testing::prepareQml();
    // The loopback server listens on a free port and counts every connection it accepts.
    QTcpServer stranger;
    ASSERT_TRUE(stranger.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&stranger, &QTcpServer::newConnection, &stranger, [&connections, &stranger] {
        // Drains all pending connections so that each one is counted and closed.
        while (QTcpSocket* socket = stranger.nextPendingConnection()) {
            ++connections;
            socket->close();
        }
    });
    const QString remote = QStringLiteral("http://127.0.0.1:%1/").arg(stranger.serverPort());
    // Each sets `settled` once its request has ended one way or another.
    const std::pair<const char*, QString> cases[] = {
        { "an image", QStringLiteral(R"(import QtQuick
Image { property bool settled: status === Image.Error || status === Image.Ready; source: "%1canary.png" })") },
        { "a component", QStringLiteral(R"(import QtQuick
Loader { property bool settled: status === Loader.Error || status === Loader.Ready; source: "%1Canary.qml" })") },
        { "a request from script", QStringLiteral(R"(import QtQuick
Item {
    property bool settled: false
    Component.onCompleted: {
        const request = new XMLHttpRequest();
        request.onreadystatechange = () => { settled = request.readyState === XMLHttpRequest.DONE; };
        request.open("GET", "%1canary");
        request.send();
    }
})") },
    };
    // A fresh engine for each case keeps one case's requests and caches from affecting the next.
    for (const auto& [name, qml] : cases) {
        SCOPED_TRACE(name);
        QQmlEngine engine;
        QmlModule::addTo(engine);
        QQmlComponent component(&engine);
        component.setData(qml.arg(remote).toUtf8(), QUrl(QStringLiteral("qrc:/test.qml")));
        const std::unique_ptr<QObject> item(component.create());
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
        // Waiting for settled, meaning the request has ended either way, keeps the count from
        // being read before any request could arrive.
        EXPECT_TRUE(QTest::qWaitFor([&] { return item->property("settled").toBool(); }, testing::uiPatienceMs));
        EXPECT_EQ(connections, 0);
    }
}

} // namespace
} // namespace tesku

#include "ui/qml_module.h"

#include "qml_test_setup.h"

#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace tesku {
namespace {

// The Text and Label items of `qml` whose text is not one string literal (so may come from
// outside) and that do not say `textFormat: Text.PlainText`, each as "line: binding". Reads
// the properties set directly in each item's block, as the files are written here: one
// property a line, the item's name and its brace on a line of their own.
QStringList markupReadyTexts(const QString& qml)
{
    static const QRegularExpression textItem(QStringLiteral(R"(^\s*(Label|Text)\s*\{\s*$)"));
    static const QRegularExpression textBinding(QStringLiteral(R"(^\s*text\s*:\s*(.*)$)"));
    static const QRegularExpression plainFormat(QStringLiteral(R"(^\s*textFormat\s*:\s*Text\.PlainText\s*$)"));
    static const QRegularExpression stringLiteral(QStringLiteral(R"(^"(?:[^"\\]|\\.)*"$)"));
    static const QRegularExpression continuation(QStringLiteral(R"(^\s*[-+?:|&])"));

    const QStringList lines = qml.split(QLatin1Char('\n'));
    QStringList found;
    for (qsizetype start = 0; start < lines.size(); ++start) {
        if (!textItem.match(lines[start]).hasMatch()) {
            continue;
        }
        std::optional<qsizetype> textLine;
        bool plain = false;
        int depth = 0;
        for (qsizetype line = start; line < lines.size(); ++line) {
            if (depth == 1) {
                if (!textLine && textBinding.match(lines[line]).hasMatch()) {
                    textLine = line;
                }
                plain = plain || plainFormat.match(lines[line]).hasMatch();
            }
            depth += static_cast<int>(lines[line].count(QLatin1Char('{')) - lines[line].count(QLatin1Char('}')));
            if (depth == 0) {
                break;
            }
        }
        if (!textLine || plain) {
            continue;
        }
        const QString binding = textBinding.match(lines[*textLine]).captured(1).trimmed();
        const bool continued = *textLine + 1 < lines.size() && continuation.match(lines[*textLine + 1]).hasMatch();
        if (continued || !stringLiteral.match(binding).hasMatch()) {
            found.append(QString::number(*textLine + 1) + QStringLiteral(": ") + binding);
        }
    }
    return found;
}

TEST(OutsideText, TheWalkFindsATextThatMayBeMarkup)
{
    const QString qml = QStringLiteral(R"(Column {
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
})");
    EXPECT_EQ(markupReadyTexts(qml),
        (QStringList { QStringLiteral("10: \"Hello, \""), QStringLiteral("14: controller.memo") }));
}

TEST(OutsideText, NoTextOfAnyScreenOrWidgetIsReadAsMarkup)
{
    int files = 0;
    QDirIterator qmlFiles(
        QStringLiteral(":/Tesku/Wallet/qml"), { QStringLiteral("*.qml") }, QDir::Files, QDirIterator::Subdirectories);
    while (qmlFiles.hasNext()) {
        QFile file(qmlFiles.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ++files;
        const QStringList found = markupReadyTexts(QString::fromUtf8(file.readAll()));
        EXPECT_TRUE(found.isEmpty()) << file.fileName().toStdString() << " needs textFormat: Text.PlainText at\n"
                                     << found.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_GT(files, 50) << "the walk found the module's files";
}

TEST(OutsideText, TheQmlEngineFetchesNothingFromTheNetwork)
{
    testing::prepareQml();
    QTcpServer stranger;
    ASSERT_TRUE(stranger.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&stranger, &QTcpServer::newConnection, &stranger, [&connections, &stranger] {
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
    for (const auto& [name, qml] : cases) {
        SCOPED_TRACE(name);
        QQmlEngine engine;
        QmlModule::addTo(engine);
        QQmlComponent component(&engine);
        component.setData(qml.arg(remote).toUtf8(), QUrl(QStringLiteral("qrc:/test.qml")));
        const std::unique_ptr<QObject> item(component.create());
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return item->property("settled").toBool(); }, testing::uiPatienceMs));
        EXPECT_EQ(connections, 0);
    }
}

} // namespace
} // namespace tesku

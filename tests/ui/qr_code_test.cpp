/*
 * Tests the QR encoder and the QML widget that draws it. Parameterised cases check that
 * QrMatrix::encode picks the smallest version that holds a number of bytes and makes a side of 17
 * plus 4 modules per version. Other cases cover empty and oversized input and the top-left finder
 * pattern. The widget fixture loads a small window from inline QML through the prepared module and
 * grabs the rendered pixels. From them it checks size, margin and accessible name, and the
 * external zbarimg decoder reads the address back.
 */
#include "core/error.h"
#include "qml_test_setup.h"
#include "ui/widgets/qr_matrix.h"

#include <QImage>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tesku {
namespace {

// An account address used as realistic QR content; it is 44 bytes long.
const QString encodedAddress = QStringLiteral("tesku13dzj0wfdf74qzr6stg0h6cs4mz3ejqwfcf3vhp");

struct VersionCase {
    qsizetype bytes;
    int version;
};

class QrVersion : public ::testing::TestWithParam<VersionCase> { };

// Level M byte-mode capacities: version 1 holds 14 bytes, 3 holds 42, 4 holds 62, 40 holds 2331.
TEST_P(QrVersion, IsTheSmallestThatHoldsTheBytesAtLevelM)
{
    const QrMatrix matrix = QrMatrix::encode(QByteArray(GetParam().bytes, 'a'));
    EXPECT_EQ(matrix.version(), GetParam().version);
    // For example version 4 gives 17 + 16 = 33 modules per side.
    EXPECT_EQ(matrix.size(), 17 + 4 * GetParam().version);
}

// Each pair of neighbouring rows brackets a capacity: 14 bytes still fit version 1 while 15 need
// 2, 42 fit 3 while 43 need 4, and 2331 is the most version 40 holds.
INSTANTIATE_TEST_SUITE_P(QrMatrix, QrVersion,
    ::testing::Values(VersionCase { 1, 1 }, VersionCase { 14, 1 }, VersionCase { 15, 2 }, VersionCase { 42, 3 },
        VersionCase { 43, 4 }, VersionCase { 2331, 40 }));

TEST(QrMatrix, AnAccountAddressNeedsVersionFour)
{
    // At 44 bytes the address is past version 3's 42 and within version 4's 62.
    EXPECT_EQ(QrMatrix::encode(encodedAddress.toUtf8()).version(), 4);
}

TEST(QrMatrix, EmptyDataHasNoModulesAndTooMuchDataFails)
{
    // Empty input gives a matrix of size 0 rather than a throw; 2332 bytes, one past version 40's
    // capacity, throw Error.
    EXPECT_EQ(QrMatrix::encode({}).size(), 0);
    EXPECT_THROW(static_cast<void>(QrMatrix::encode(QByteArray(2332, 'a'))), Error);
}

TEST(QrMatrix, StartsWithAFinderPattern)
{
    const QrMatrix matrix = QrMatrix::encode(encodedAddress.toUtf8());
    // The finder's outer ring is dark, the ring inside it light, its core dark.
    EXPECT_TRUE(matrix.isDark(0, 0));
    // (6,0) is the far edge of the seven-module finder along one axis and still dark; (7,7) lies
    // just outside the finder, in the light separator.
    EXPECT_TRUE(matrix.isDark(6, 0));
    EXPECT_FALSE(matrix.isDark(1, 1));
    EXPECT_TRUE(matrix.isDark(3, 3));
    EXPECT_FALSE(matrix.isDark(7, 7));
}

class QrCodeWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::prepareQml();
        // The engine needs the module's types before the inline QML can import Tesku.Wallet.
        QmlModule::addTo(engine);
        QQmlComponent component(&engine);
        // A dark window, so that only the widget's own margin is white around the code.
        component.setData("import QtQuick\nimport Tesku.Wallet\n"
                          "Window { width: 300; height: 300; color: 'black'; visible: true\n"
                          "  QrCodeWidget { x: 40; y: 40; text: '"
                + encodedAddress.toUtf8() + "' } }",
            QUrl());
        // window takes ownership of the created root; create() returns null on a QML error, and
        // the assertion then prints the component's error string.
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_NE(window, nullptr) << component.errorString().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The widget is found by the objectName qrCode that it sets itself, since the inline QML
        // sets none.
        qr = window->findChild<QQuickItem*>(QStringLiteral("qrCode"));
        ASSERT_NE(qr, nullptr);
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* qr = nullptr;
};

TEST_F(QrCodeWidgetTest, IsTwoHundredTwentyPixelsWithAWhiteMarginAndNamedForAccessibility)
{
    EXPECT_EQ(qr->width(), 220);
    EXPECT_EQ(qr->height(), 220);
    EXPECT_EQ(QQmlProperty::read(qr, QStringLiteral("Accessible.name"), qmlContext(qr)).toString(),
        QStringLiteral("qr code"));

    // Crops the grab to the widget's 220 by 220 box placed at (40, 40).
    const QImage image = window->grabWindow().copy(40, 40, 220, 220);
    // The pixels trace a 10-pixel white margin: positions 0 and 9 are white, 10 is the first dark
    // module from the edge, 209 is the last dark column and 210 is white again, so the modules
    // fill the 200 pixels between.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(9, 9), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(209, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(210, 10), QColor(Qt::white));
}

TEST_F(QrCodeWidgetTest, ADecoderReadsTheAddressBack)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString file = directory.filePath(QStringLiteral("qr.png"));
    ASSERT_TRUE(window->grabWindow().copy(40, 40, 220, 220).save(file));

    QProcess zbar;
    // zbarimg is looked up on PATH; --raw prints only the decoded data and -q leaves out the
    // status lines, so after trimming stdout holds just the address.
    zbar.start(QStringLiteral("zbarimg"), { QStringLiteral("--raw"), QStringLiteral("-q"), file });
    // Waits up to 30 seconds; if the program cannot start, the wait fails here.
    ASSERT_TRUE(zbar.waitForFinished(30000));
    EXPECT_EQ(zbar.exitCode(), 0) << zbar.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), encodedAddress);
}

} // namespace
} // namespace tesku

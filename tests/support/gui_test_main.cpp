// Test suites that load QML need a GUI application; they run offscreen, with no display.

#include <QGuiApplication>

#include "core/crypto/crypto_library.h"
#include "event_loop_drain.h"

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    tesku::initCryptoLibrary();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new tesku::testing::EventLoopDrain);
    return RUN_ALL_TESTS();
}

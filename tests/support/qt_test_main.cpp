// Test suites that use sockets, timers or coroutines need a Qt application object and its loop.

#include <QCoreApplication>

#include "core/crypto/crypto_library.h"
#include "event_loop_drain.h"

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    tesku::initCryptoLibrary();
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new tesku::testing::EventLoopDrain);
    return RUN_ALL_TESTS();
}

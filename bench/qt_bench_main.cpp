// Benchmarks that use sockets, timers or coroutines need a Qt application object and its loop.
#include <QCoreApplication>

#include "core/crypto/crypto_library.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    tesku::initCryptoLibrary();
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

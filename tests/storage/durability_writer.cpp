// Writes records to a box store until it is killed, printing the number of each write whose
// task has completed, so the parent knows which writes must survive the kill.
//
//   tesku_durability_writer DIRECTORY FIRST_NUMBER
#include "durability_record.h"
#include "run_task.h"
#include "storage/sqlite_box_store.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tesku_durability_writer DIRECTORY FIRST_NUMBER\n");
        return 2;
    }
    const auto store = tesku::testing::runTask(tesku::SqliteBoxStore::open(QString::fromLocal8Bit(argv[1])));
    const auto box = tesku::testing::runTask(store->openBox(tesku::testing::durabilityBox()));
    for (int number = std::atoi(argv[2]);; ++number) {
        tesku::testing::runTask(
            box->put(tesku::testing::durabilityKey(number), tesku::testing::durabilityValue(number)));
        std::printf("%d\n", number);
        std::fflush(stdout);
    }
}

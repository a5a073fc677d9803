// Runs one change of the wallets' two stores against the real keyring and a real SQLite file,
// and kills itself the moment its keyring step has landed: the state a crash leaves between
// the two stores.
//
//   tesku_wallet_change_child DIRECTORY SCHEMA add|erase
#include "run_task.h"
#include "storage/libsecret_store.h"
#include "storage/sqlite_box_store.h"
#include "storage/wallet_stores.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

/// The real keyring, with a kill right after the first write or erase that completes.
class KilledAfterKeyringStep final : public tesku::SecretStore {
public:
    explicit KilledAfterKeyringStep(std::string schema)
        : m_keyring(std::move(schema))
    {
    }

    QCoro::Task<std::optional<tesku::SecretString>> read(QString key) override
    {
        return m_keyring.read(std::move(key));
    }
    QCoro::Task<void> write(QString key, tesku::SecretString value) override
    {
        QCoro::Task<void> writing = m_keyring.write(std::move(key), std::move(value));
        co_await std::move(writing);
        std::raise(SIGKILL);
    }
    QCoro::Task<void> remove(QString key) override { return m_keyring.remove(std::move(key)); }
    QCoro::Task<void> removeAll() override
    {
        QCoro::Task<void> erasing = m_keyring.removeAll();
        co_await std::move(erasing);
        std::raise(SIGKILL);
    }

private:
    tesku::LibsecretStore m_keyring;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 4 || (std::strcmp(argv[3], "add") != 0 && std::strcmp(argv[3], "erase") != 0)) {
        std::fprintf(stderr, "usage: tesku_wallet_change_child DIRECTORY SCHEMA add|erase\n");
        return 2;
    }
    using tesku::testing::runTask;
    const auto records = std::make_shared<tesku::WalletRepository>(
        runTask(tesku::SqliteBoxStore::open(QString::fromLocal8Bit(argv[1]))));
    runTask(records->init());
    const auto secrets
        = std::make_shared<tesku::SecureStorageService>(std::make_shared<KilledAfterKeyringStep>(argv[2]));
    tesku::WalletStores stores(secrets, records);
    if (std::strcmp(argv[3], "add") == 0) {
        runTask(
            stores.add(tesku::WalletModel(QStringLiteral("7"), QStringLiteral("Added"), QStringLiteral("tesku1added")),
                tesku::SecretString("abandon ability")));
    } else {
        runTask(stores.eraseAll());
    }
    std::fprintf(stderr, "the change ended without reaching its keyring step\n");
    return 3;
}

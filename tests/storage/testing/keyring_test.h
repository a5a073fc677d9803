#pragma once

#include "run_task.h"
#include "storage/libsecret_store.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tesku::testing {

/// A test against the real Secret Service of scripts/with-keyring. Each test has a schema of
/// its own, so tests running side by side in one keyring never see each other's items.
class KeyringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qgetenv("TESKU_PRIVATE_KEYRING") != "1") {
            GTEST_FAIL() << "These tests need a private keyring: run them as scripts/with-keyring ctest ...";
        }
        m_schema = "org.tesku.Wallet.Test.T" + std::to_string(QRandomGenerator::global()->generate64());
        m_secrets = std::make_shared<LibsecretStore>(m_schema);
    }

    void TearDown() override
    {
        if (m_secrets) {
            runTask(m_secrets->removeAll());
        }
    }

    std::string m_schema;
    std::shared_ptr<LibsecretStore> m_secrets;
};

} // namespace tesku::testing

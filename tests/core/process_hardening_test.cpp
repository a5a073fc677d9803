/*
 * Checks that process hardening turns off core dumps, and that locked secret memory is released
 * page by page. Both tests read live kernel state. The dumpable flag and resource limits come
 * through system calls, and the locked size comes from the process status file.
 */
#include "core/crypto/secret_bytes.h"
#include "core/process_hardening.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

namespace tesku {
namespace {

TEST(ProcessHardening, NoCoreDumpAndNotDumpable)
{
    // Both the soft and the hard core limit must be zero, so the process cannot raise them again.
    hardenProcess();
    EXPECT_EQ(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
    rlimit core {};
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &core), 0);
    EXPECT_EQ(core.rlim_cur, 0U);
    EXPECT_EQ(core.rlim_max, 0U) << "not even raised again later";
}

// The kilobytes of this process's memory locked in RAM.
long lockedKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmLck:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

TEST(SecretBytesLocking, SecretsStayInRamUntilTheLastOneOnTheirPagesGoes)
{
    rlimit lockLimit {};
    ASSERT_EQ(getrlimit(RLIMIT_MEMLOCK, &lockLimit), 0);
    // The test needs at least 64 KiB of lockable memory and is skipped otherwise.
    if (lockLimit.rlim_cur < 64 * 1024) {
        GTEST_SKIP() << "the system lets this process lock too little memory";
    }
    const long before = lockedKilobytes();
    ASSERT_GE(before, 0);
    {
        const SecretBytes seed(64);
        const long withOne = lockedKilobytes();
        EXPECT_GT(withOne, before) << "the seed's page is locked";
        {
            // Small secrets may share a page: the key's going must leave the seed's page locked.
            const SecretBytes key(32);
            EXPECT_GE(lockedKilobytes(), withOne);
        }
        // After the key goes, the locked total returns exactly to its value with one secret.
        EXPECT_EQ(lockedKilobytes(), withOne);
    }
    EXPECT_EQ(lockedKilobytes(), before) << "every page unlocked once no secret is on it";
}

} // namespace
} // namespace tesku

/*
 * Finds and parses the JSON vector files under the build-time TESKU_TESTDATA_DIR.
 */
#include "test_vectors.h"

#include <fstream>

namespace tesku::test {

std::filesystem::path testDataDir()
{
    return TESKU_TESTDATA_DIR;
}

std::optional<nlohmann::json> loadVectors(const std::string& name)
{
    std::ifstream file(testDataDir() / name);
    // A file that cannot be opened gives nothing, and the caller skips.
    if (!file) {
        return std::nullopt;
    }
    return nlohmann::json::parse(file);
}

} // namespace tesku::test

#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace tesku::test {

/// Returns the public vector file `name` from the shared test-data directory, or nothing
/// when the directory is absent (the caller then skips, loudly).
std::optional<nlohmann::json> loadVectors(const std::string& name);

/// The directory the vectors are read from, for skip messages.
std::filesystem::path testDataDir();

} // namespace tesku::test

/// Loads a vector file into `variable`, or skips the current test with a message that says
/// where the vectors were looked for.
#define TESKU_LOAD_VECTORS_OR_SKIP(variable, name)                                                                     \
    const std::optional<nlohmann::json> variable##Loaded = ::tesku::test::loadVectors(name);                           \
    if (!variable##Loaded) {                                                                                           \
        GTEST_SKIP() << "PUBLIC VECTORS NOT FOUND: " << ::tesku::test::testDataDir() / (name)                          \
                     << " is missing; only the built-in known answers ran";                                            \
    }                                                                                                                  \
    const nlohmann::json& variable = *variable##Loaded

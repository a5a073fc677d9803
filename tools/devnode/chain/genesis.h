#pragma once

#include "chain/ledger.h"
#include "chain/tx_index.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tesku::devnode {

/// A host that serves inference for the current epoch, as the participants list shows it.
struct Participant {
    std::string address;
    std::string inferenceUrl;
    std::uint64_t weight = 0;
};

/// The starting point of a node: its chain, ledger, history and the demo account.
struct Genesis {
    std::string chainId = "tesku-devnet";
    std::uint64_t height = 1;
    std::int64_t blockSeconds = 0;
    bool catchingUp = false;
    Ledger ledger;
    std::vector<Participant> participants;
    /// Past transactions, oldest first.
    std::vector<IncludedTx> history;
    std::string demoMnemonic;
    std::string demoAddress;
};

/// Reads a genesis JSON document (see genesis.example.json). Throws std::runtime_error naming
/// the first field that is missing or malformed.
class GenesisLoader {
public:
    GenesisLoader() = delete;

    [[nodiscard]] static Genesis fromJson(const std::string& text);
    [[nodiscard]] static Genesis fromFile(const std::string& path);
};

} // namespace tesku::devnode

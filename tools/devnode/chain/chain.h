#pragma once

#include "chain/ante_handler.h"
#include "chain/genesis.h"
#include "chain/message_registry.h"
#include "chain/tx_decoder.h"
#include "chain/tx_index.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tesku::devnode {

/// The result a node gives a broadcast: accepted into the mempool (code 0) or refused.
struct CheckResult {
    std::string txhash;
    std::uint32_t code = 0;
    std::string codespace;
    std::string rawLog;
};

/// The simulated chain: the committed ledger, the mempool with its own view of the ledger
/// (sequences already advanced by waiting transactions, as the chain's check state), and the
/// blocks that execute the mempool.
class Chain {
public:
    explicit Chain(Genesis genesis);
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

    /// Decodes and checks a transaction as the chain does on arrival; on success it waits in
    /// the mempool for the next block.
    CheckResult submit(std::string txBytes);

    /// Makes the next block at `blockSeconds`: every waiting transaction runs the checks again
    /// and then its messages, all or nothing; each is included with its result, failed or not.
    /// Then the end of the block: unbonding that is due completes, voting that is over ends.
    void commitBlock(std::int64_t blockSeconds);

    /// Changes the state outside any transaction, in the committed ledger and the mempool's view.
    void changeLedger(const std::function<void(Ledger&)>& change);

    [[nodiscard]] const std::string& chainId() const noexcept { return m_chainId; }
    [[nodiscard]] std::uint64_t height() const noexcept { return m_height; }
    [[nodiscard]] std::int64_t blockSeconds() const noexcept { return m_blockSeconds; }
    [[nodiscard]] bool catchingUp() const noexcept { return m_catchingUp; }
    [[nodiscard]] const Ledger& ledger() const noexcept { return m_ledger; }
    [[nodiscard]] const TxIndex& txIndex() const noexcept { return m_index; }
    [[nodiscard]] const std::vector<Participant>& participants() const noexcept { return m_participants; }
    [[nodiscard]] std::size_t mempoolSize() const noexcept { return m_mempool.size(); }

private:
    [[nodiscard]] IncludedTx execute(const DecodedTx& tx);

    std::string m_chainId;
    std::uint64_t m_height;
    std::int64_t m_blockSeconds;
    bool m_catchingUp;
    MessageRegistry m_registry;
    TxDecoder m_decoder;
    AnteHandler m_ante;
    Ledger m_ledger;
    Ledger m_checkLedger;
    std::vector<DecodedTx> m_mempool;
    TxIndex m_index;
    std::vector<Participant> m_participants;
};

} // namespace tesku::devnode

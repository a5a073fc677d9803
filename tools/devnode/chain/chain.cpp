/*
 * Holds the devnet's chain state and moves transactions from submission, through the mempool, into
 * blocks. submit checks each transaction against m_checkLedger, which already carries the fees and
 * sequences of waiting transactions. commitBlock executes the mempool in order against the
 * committed m_ledger, runs the end blocker, and resets the check ledger to the result.
 * changeLedger applies an outside edit to both ledgers.
 */
#include "chain/chain.h"

#include "chain/end_blocker.h"
#include "chain/tx_error.h"
#include "chain/tx_json.h"

#include <algorithm>

namespace tesku::devnode {

namespace {

// The code a duplicate submission returns, under the sdk codespace.
constexpr std::uint32_t txInMempoolCache = 19;
// A flat gas charge per message, added to the ante handler's gas.
constexpr std::uint64_t gasPerMessage = 30'000;

} // namespace

Chain::Chain(Genesis genesis)
    : m_chainId(std::move(genesis.chainId))
    , m_height(genesis.height)
    , m_blockSeconds(genesis.blockSeconds)
    , m_catchingUp(genesis.catchingUp)
    , m_decoder(m_registry)
    , m_ante(m_chainId)
    , m_ledger(std::move(genesis.ledger))
    , m_checkLedger(m_ledger)
    , m_participants(std::move(genesis.participants))
{
    for (auto& tx : genesis.history) {
        m_index.add(std::move(tx));
    }
}

CheckResult Chain::submit(std::string txBytes)
{
    // The hash is computed first so that every result, failures included, names the tx.
    CheckResult result { TxDecoder::hashOf(txBytes), 0, {}, {} };
    const bool waiting = std::any_of(m_mempool.begin(), m_mempool.end(),
        [&result](const DecodedTx& tx) { return TxDecoder::hashOf(tx.bytes) == result.txhash; });
    // A transaction that is already waiting or already included is refused without being decoded.
    if (waiting || m_index.find(result.txhash) != nullptr) {
        return { result.txhash, txInMempoolCache, "sdk", "tx already exists in cache" };
    }
    try {
        DecodedTx tx = m_decoder.decode(std::move(txBytes));
        // Checks run on a copy at the next height, the one the tx would join. Only a pass replaces
        // the check ledger, so later submissions see this tx's fee and sequence bump.
        Ledger next = m_checkLedger;
        m_ante.run(tx, next, m_height + 1);
        m_checkLedger = std::move(next);
        m_mempool.push_back(std::move(tx));
    } catch (const TxError& error) {
        result.code = error.code();
        result.codespace = error.codespace();
        result.rawLog = error.what();
    }
    return result;
}

void Chain::commitBlock(std::int64_t blockSeconds)
{
    // The height advances first, so each tx runs and is recorded at the new block's height.
    ++m_height;
    m_blockSeconds = blockSeconds;
    for (const auto& tx : m_mempool) {
        m_index.add(execute(tx));
    }
    m_mempool.clear();
    EndBlocker::run(m_ledger, m_blockSeconds);
    // Effects made at check time are dropped; the check ledger restarts from the committed state.
    m_checkLedger = m_ledger;
}

IncludedTx Chain::execute(const DecodedTx& tx)
{
    IncludedTx included;
    included.hash = TxDecoder::hashOf(tx.bytes);
    included.height = m_height;
    included.timestamp = formatTimestamp(m_blockSeconds, 0);
    included.tx = TxJson::fromDecoded(tx);
    included.gasWanted = tx.authInfo.fee().gas_limit();
    std::size_t index = 0;
    try {
        // The ante handler runs again, this time against the committed ledger, and its effects
        // (fee, sequence, key) are kept even when a message fails below.
        Ledger afterChecks = m_ledger;
        const AnteOutcome outcome = m_ante.run(tx, afterChecks, m_height);
        m_ledger = std::move(afterChecks);
        included.events = outcome.events;
        // For example, a 250-byte tx with one signer and one message uses 2500 + 1000 + 30000 =
        // 33500 gas.
        included.gasUsed = outcome.gasUsed + gasPerMessage * tx.messages.size();
        try {
            // Messages run on their own copy, which is committed only if every message succeeds,
            // so one failure rolls back all of them.
            Ledger afterMessages = m_ledger;
            Json events = Json::array();
            for (; index < tx.messages.size(); ++index) {
                const auto& [kind, message] = tx.messages[index];
                events.push_back(messageEvent(kind->typeUrl(), kind->signer(*message), index));
                Json messageEvents = Json::array();
                ExecContext context { afterMessages, m_blockSeconds, messageEvents, m_registry };
                kind->execute(*message, context);
                for (Json& event : messageEvents) {
                    // Each message's own events are tagged with its index and follow that
                    // message's event.
                    event["attributes"].push_back(
                        Json { { "key", "msg_index" }, { "value", std::to_string(index) }, { "index", true } });
                    events.push_back(std::move(event));
                }
            }
            m_ledger = std::move(afterMessages);
            for (Json& event : events) {
                included.events.push_back(std::move(event));
            }
        } catch (const TxError& error) {
            // Adds the index of the failing message; the outer catch records it and keeps the ante
            // events and gas already set.
            throw TxError(error.code(), error.codespace(),
                "failed to execute message; message index: " + std::to_string(index) + ": " + error.what());
        }
    } catch (const TxError& error) {
        // When the ante handler itself fails, events and gas used stay as the IncludedTx was
        // created.
        included.code = error.code();
        included.codespace = error.codespace();
        included.rawLog = error.what();
    }
    return included;
}

void Chain::changeLedger(const std::function<void(Ledger&)>& change)
{
    // Applies the same edit to both ledgers so the check ledger does not drift from the committed
    // one.
    change(m_ledger);
    change(m_checkLedger);
}

} // namespace tesku::devnode

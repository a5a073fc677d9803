#pragma once

#include "chain/chain_json.h"
#include "chain/ledger.h"
#include "chain/tx_decoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tesku::devnode {

/// What a transaction that passed the checks leaves behind.
struct AnteOutcome {
    std::uint64_t gasUsed = 0;
    /// The "tx" events of fee, sequence and signature.
    Json events = Json::array();
};

/// The chain's checks before execution, in the chain's order and with its codes: message
/// checks, signature count, timeout height, memo size, gas for the size, the fee payer's
/// account and fee, public key against signer address, sequence, then the signature over the
/// canonical sign document. Applies their effects to the ledger given (fee paid, public key
/// recorded, sequence advanced); throws TxError on the first failed check.
class AnteHandler {
public:
    explicit AnteHandler(std::string chainId);

    AnteOutcome run(const DecodedTx& tx, Ledger& ledger, std::uint64_t height) const;

    /// The accounts that must sign, in order: each message's signer, then a fee payer if named.
    [[nodiscard]] static std::vector<std::string> signersOf(const DecodedTx& tx);

private:
    void checkSignature(const DecodedTx& tx, std::size_t index, const Account& account) const;

    std::string m_chainId;
};

} // namespace tesku::devnode

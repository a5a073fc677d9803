#pragma once

#include "chain/chain_json.h"
#include "chain/tx_decoder.h"

namespace tesku::devnode {

/// The JSON form the chain's REST interface gives a decoded transaction.
class TxJson {
public:
    TxJson() = delete;

    /// {"body", "auth_info", "signatures"}, as in the "txs" list of a search.
    [[nodiscard]] static Json fromDecoded(const DecodedTx& tx);

    /// The fee and signer-info part for a signer with the given public key (empty: null) and
    /// sequence, as the chain writes it for a transaction signed in direct mode without fees.
    [[nodiscard]] static Json authInfo(const Json& publicKey, std::uint64_t sequence, std::uint64_t gasLimit);

    /// {"@type": "/cosmos.crypto.secp256k1.PubKey", "key": Base64}, or null for no key.
    [[nodiscard]] static Json publicKey(std::string_view key);
};

} // namespace tesku::devnode

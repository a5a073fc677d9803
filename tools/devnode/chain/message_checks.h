#pragma once

#include "chain/amount.h"
#include "chain/ledger.h"
#include "tesku_tx.pb.h"

#include <google/protobuf/repeated_field.h>

#include <string>
#include <string_view>

namespace tesku::devnode {

/// The stateless checks messages share, with the chain's codes and texts.
class MessageChecks {
public:
    MessageChecks() = delete;

    static constexpr std::string_view denom = "ntesku";

    /// Returns the canonical account address, or throws code 7 naming `role` ("from", "voter"…).
    static std::string requireAccount(std::string_view address, std::string_view role);
    /// Returns the account behind a validator operator address, or throws code 7.
    static std::string requireValoper(std::string_view address, std::string_view role);
    /// Throws code 10 unless every coin has a valid denomination and a positive amount, and the
    /// list is sorted without repeats, as the bank module demands.
    static void requirePositiveCoins(const google::protobuf::RepeatedPtrField<wire::Coin>& coins);
    /// Throws code 10 unless the coin is a positive amount of the chain's own denomination.
    static void requireNativeCoin(const wire::Coin& coin);
    /// The amount of a coin that passed the checks above.
    [[nodiscard]] static Amount amountOf(const wire::Coin& coin);
    /// "100ntesku,5other", the way the chain prints a coin list.
    [[nodiscard]] static std::string coinsText(const google::protobuf::RepeatedPtrField<wire::Coin>& coins);
    /// Moves coins from one balance to another, or throws the bank module's insufficient-funds error.
    static void spend(Ledger& ledger, const std::string& from, const Amount& amount);
};

} // namespace tesku::devnode

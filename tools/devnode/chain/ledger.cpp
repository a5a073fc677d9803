/*
 * Looks up and creates entries in the ledger's map of accounts keyed by address.
 */
#include "chain/ledger.h"

namespace tesku::devnode {

const Account* Ledger::knownAccount(const std::string& address) const
{
    const auto it = accounts.find(address);
    return it != accounts.end() && it->second.known ? &it->second : nullptr;
}

Account* Ledger::knownAccount(const std::string& address)
{
    const auto it = accounts.find(address);
    return it != accounts.end() && it->second.known ? &it->second : nullptr;
}

Amount Ledger::balanceOf(const std::string& address) const
{
    const auto it = accounts.find(address);
    // An address the auth module never recorded still reports the balance of its entry.
    return it != accounts.end() ? it->second.balance : Amount(0);
}

Account& Ledger::touchAccount(const std::string& address)
{
    // operator[] inserts a default entry for a new address. A new or unknown entry becomes known
    // with the next number, so a counter of 5 gives it 5 and moves to 6.
    Account& account = accounts[address];
    if (!account.known || account.address.empty()) {
        account.address = address;
        account.known = true;
        account.number = nextAccountNumber++;
    }
    return account;
}

} // namespace tesku::devnode

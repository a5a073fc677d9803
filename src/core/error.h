#pragma once

#include <stdexcept>

namespace tesku {

/// A failure of one of the wallet's own operations; its message is meant for the user.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Text that does not read as the value it should stand for (an amount, a key path, a hex string).
class FormatError : public Error {
public:
    using Error::Error;
};

} // namespace tesku

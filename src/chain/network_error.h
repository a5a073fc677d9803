#pragma once

#include "core/error.h"

namespace tesku {

/// A request that did not get a usable answer from the node: no connection, a time-out, a
/// reset, a reply over the size cap, or an HTTP status outside 200–299. Carries the HTTP
/// client's own text.
class NetworkError : public Error {
public:
    using Error::Error;
};

/// A request that never reached the node: nothing it carried can have taken effect.
class UndeliveredError : public NetworkError {
public:
    using NetworkError::NetworkError;
};

/// A reply with an HTTP status outside 200–299.
class HttpError : public NetworkError {
public:
    HttpError(int statusCode, const std::string& message)
        : NetworkError(message)
        , m_statusCode(statusCode)
    {
    }

    [[nodiscard]] int statusCode() const noexcept { return m_statusCode; }

private:
    int m_statusCode;
};

} // namespace tesku

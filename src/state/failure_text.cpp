/*
 * Turns a caught exception into the text a state object shows. A node failure is matched by its
 * type to one of three fixed sentences, and its own text goes to the warning log. Any other
 * failure keeps its message behind a prefix.
 */
#include "state/failure_text.h"

#include "chain/network_error.h"

#include <QtGlobal>

namespace tesku {

namespace {

QString nodeFailureText(const NetworkError& failure)
{
    // HttpError is tested first. A NetworkError that is neither an HttpError nor an
    // UndeliveredError gets the third, general text.
    if (dynamic_cast<const HttpError*>(&failure) != nullptr) {
        return QStringLiteral("The node answered with an error. Try again, or choose another node in Settings.");
    }
    if (dynamic_cast<const UndeliveredError*>(&failure) != nullptr) {
        return QStringLiteral(
            "The node could not be reached. Check your connection, or choose another node in Settings.");
    }
    return QStringLiteral("The node stopped answering. Try again, or choose another node in Settings.");
}

} // namespace

QString failureText(const std::exception& failure)
{
    if (const auto* network = dynamic_cast<const NetworkError*>(&failure)) {
        qWarning("A node request failed: %s", failure.what());
        return nodeFailureText(*network);
    }
    // what() is read as UTF-8.
    return QStringLiteral("Exception: ") + QString::fromUtf8(failure.what());
}

} // namespace tesku

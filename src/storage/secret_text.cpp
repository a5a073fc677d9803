/*
 * Converts between Qt text and SecretString through UTF-8, wiping the temporary byte copy on the
 * way in.
 */
#include "storage/secret_text.h"

#include <QByteArray>

namespace tesku {

SecretString toSecretString(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    SecretString secret(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    // The SecretString holds its own copy now, so the QByteArray's bytes are overwritten before it
    // is freed.
    wipeMemory(utf8.data(), static_cast<std::size_t>(utf8.size()));
    return secret;
}

QString toQString(const SecretString& secret)
{
    const std::string_view text = secret.view();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace tesku

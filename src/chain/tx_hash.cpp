/*
 * Decodes the base64 signed transaction and returns the upper-case hex SHA-256 of its bytes.
 */
#include "chain/tx_hash.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace tesku {

QString txHashOf(const QString& signedTxBase64)
{
    const QByteArray bytes = QByteArray::fromBase64(signedTxBase64.toLatin1());
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toUpper());
}

} // namespace tesku

/*
 * Decodes one box's records through each model's fromJson; report writes a skipped record's key to
 * stderr at most once.
 */
#include "storage/record_decoder.h"

#include <cstdio>

namespace tesku {

RecordDecoder::RecordDecoder(QString box)
    : m_box(std::move(box))
{
}

void RecordDecoder::report(const QString& key, std::string_view reason)
{
    // insert fails for a key already reported, so a repeated damaged record stays silent.
    if (!m_reported.insert(key).second) {
        return;
    }
    std::fprintf(stderr, "tesku-wallet: skipped the damaged record \"%s\" of the box \"%s\": %.*s\n",
        key.toUtf8().constData(), m_box.toUtf8().constData(), static_cast<int>(reason.size()), reason.data());
    std::fflush(stderr);
}

} // namespace tesku

#pragma once

#include <QString>

#include <simdjson.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace tesku {

/// An immutable JSON text with the padding simdjson reads past its end; copies share it.
class PaddedJson {
public:
    explicit PaddedJson(std::string_view text)
        : m_text(std::make_shared<const simdjson::padded_string>(text))
    {
    }

    [[nodiscard]] const simdjson::padded_string& text() const noexcept { return *m_text; }

private:
    std::shared_ptr<const simdjson::padded_string> m_text;
};

/// One result of the chain's transaction search: the decoded transaction and its execution
/// result, each kept as its own JSON text so the history parsers can read it later (off the
/// thread that fetched it, and after the reply that carried it is gone). Both texts are
/// complete JSON objects: they are cut from a reply that was checked whole.
struct TxSearchItem {
    /// The transaction ("{}" when the reply had none for this result).
    PaddedJson tx;
    /// The execution result ("tx_response").
    PaddedJson txResponse;
    /// The result's "height"; 0 when missing or invalid.
    std::int64_t height = 0;
    /// The result's "txhash"; "" when missing.
    QString txhash;
};

} // namespace tesku

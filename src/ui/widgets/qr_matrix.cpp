#include "ui/widgets/qr_matrix.h"

#include "core/error.h"

#include <qrencode.h>

#include <memory>

namespace tesku {

namespace {

struct QrCodeFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

} // namespace

QrMatrix::QrMatrix(int version, int size, std::vector<bool> modules)
    : m_version(version)
    , m_size(size)
    , m_modules(std::move(modules))
{
}

QrMatrix QrMatrix::encode(const QByteArray& data)
{
    if (data.isEmpty()) {
        return QrMatrix(0, 0, {});
    }
    // Version 0 asks libqrencode for the smallest version that holds the data.
    const std::unique_ptr<QRcode, QrCodeFree> code(QRcode_encodeData(static_cast<int>(data.size()),
        reinterpret_cast<const unsigned char*>(data.constData()), /*version=*/0, QR_ECLEVEL_M));
    if (!code) {
        throw Error("The text is too long for a QR code");
    }
    const auto count = static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width);
    std::vector<bool> modules(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Bit 0 of each byte is the module's colour; the other bits describe its role.
        modules[i] = (code->data[i] & 1U) != 0;
    }
    return QrMatrix(code->version, code->width, std::move(modules));
}

bool QrMatrix::isDark(int x, int y) const
{
    return m_modules.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_size) + static_cast<std::size_t>(x));
}

} // namespace tesku

#pragma once

#include <QByteArray>

#include <vector>

namespace tesku {

/// The modules of a QR code (ISO/IEC 18004) for some bytes: byte mode, error correction level
/// M, the smallest version from 1 to 40 that holds them.
class QrMatrix {
public:
    /// Empty data gives an empty matrix (size 0). Throws Error when the data does not fit
    /// in version 40.
    [[nodiscard]] static QrMatrix encode(const QByteArray& data);

    /// 1 to 40; 0 for an empty matrix.
    [[nodiscard]] int version() const noexcept { return m_version; }
    /// Modules per side, without any quiet zone.
    [[nodiscard]] int size() const noexcept { return m_size; }
    /// True for a dark module; `x` and `y` in [0, size).
    [[nodiscard]] bool isDark(int x, int y) const;

private:
    QrMatrix(int version, int size, std::vector<bool> modules);

    int m_version;
    int m_size;
    std::vector<bool> m_modules;
};

} // namespace tesku

#include "ui/widgets/qr_code_item.h"

#include "core/error.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tesku {

QrCodeItem::QrCodeItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_matrix(QrMatrix::encode({}))
{
    setAntialiasing(false);
}

void QrCodeItem::setText(const QString& text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    try {
        m_matrix = QrMatrix::encode(text.toUtf8());
    } catch (const Error&) {
        // A setter called from QML must not throw: a text beyond any QR version shows blank.
        m_matrix = QrMatrix::encode({});
    }
    Q_EMIT textChanged();
    update();
}

void QrCodeItem::setMargin(int margin)
{
    if (margin == m_margin) {
        return;
    }
    m_margin = margin;
    Q_EMIT marginChanged();
    update();
}

void QrCodeItem::paint(QPainter* painter)
{
    const double side = std::min(width(), height());
    painter->fillRect(QRectF(0, 0, side, side), Qt::white);
    const int modules = m_matrix.size();
    if (modules == 0) {
        return;
    }
    const double cell = (side - 2.0 * m_margin) / modules;
    // Module edges are rounded to whole pixels so neighbouring modules meet without seams.
    const auto edge = [this, cell](int index) { return static_cast<int>(std::lround(m_margin + index * cell)); };
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            if (m_matrix.isDark(x, y)) {
                painter->fillRect(QRect(QPoint(edge(x), edge(y)), QPoint(edge(x + 1) - 1, edge(y + 1) - 1)), Qt::black);
            }
        }
    }
}

} // namespace tesku

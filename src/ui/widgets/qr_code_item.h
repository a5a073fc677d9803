#pragma once

#include "ui/widgets/qr_matrix.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tesku {

/// Paints a text as a QR code: square black modules on white, inside a white quiet margin.
/// The modules fill the item's smaller side less the margin on each side.
class QrCodeItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    /// @brief The text encoded, as UTF-8 bytes.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    /// @brief The white border around the modules, in logical pixels.
    Q_PROPERTY(int margin READ margin WRITE setMargin NOTIFY marginChanged)
    /// @brief The QR version chosen for `text` (0 while it is empty).
    Q_PROPERTY(int version READ version NOTIFY textChanged)

public:
    explicit QrCodeItem(QQuickItem* parent = nullptr);

    [[nodiscard]] const QString& text() const noexcept { return m_text; }
    void setText(const QString& text);
    [[nodiscard]] int margin() const noexcept { return m_margin; }
    void setMargin(int margin);
    [[nodiscard]] int version() const noexcept { return m_matrix.version(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    /// @brief `text` changed.
    void textChanged();
    /// @brief `margin` changed.
    void marginChanged();

private:
    QString m_text;
    int m_margin = 0;
    QrMatrix m_matrix;
};

} // namespace tesku

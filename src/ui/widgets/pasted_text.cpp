/*
 * Reads the clipboard for a paste button, trimming whitespace and giving nothing for blank text.
 */
#include "ui/widgets/pasted_text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tesku {

std::optional<QString> pastedText()
{
    QString text = QGuiApplication::clipboard()->text().trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

} // namespace tesku

#pragma once

#include <QString>
#include <QUrl>

namespace tesku {

/// The URL of a file of the Tesku.Wallet QML module, `file` relative to its qml folder
/// ("Main.qml", "widgets/AddressDisplay.qml").
[[nodiscard]] QUrl qmlFileUrl(const QString& file);

} // namespace tesku

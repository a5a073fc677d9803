#pragma once

#include <QString>
#include <QUrl>

namespace tesku {

/// The URL of a file of the Tesku.Wallet QML module, `file` relative to the folder of the user
/// interface ("app/Main.qml", "widgets/AddressDisplay.qml").
[[nodiscard]] QUrl qmlFileUrl(const QString& file);

} // namespace tesku

#include "ui/nav/qml_files.h"

namespace tesku {

QUrl qmlFileUrl(const QString& file)
{
    // qt_add_qml_module puts the module's files under its URI as a path, each in its folder.
    return QUrl(QStringLiteral("qrc:/Tesku/Wallet/") + file);
}

} // namespace tesku

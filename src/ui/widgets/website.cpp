#include "ui/widgets/website.h"

#include "tesku/build_config.h"

namespace tesku {

QUrl websitePage(const QString& path)
{
    QUrl page = QUrl(QString::fromUtf8(build::websiteUrl.data(), static_cast<qsizetype>(build::websiteUrl.size())))
                    .resolved(QUrl(path));
    // A local placeholder site has no server to find a folder's index page.
    if (page.isLocalFile()) {
        page.setPath(page.path() + QStringLiteral("index.html"));
    }
    return page;
}

QUrl termsPage()
{
    return websitePage(QStringLiteral("terms/"));
}

QUrl privacyPage()
{
    return websitePage(QStringLiteral("privacy/"));
}

} // namespace tesku

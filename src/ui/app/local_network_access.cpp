#include "ui/app/local_network_access.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace tesku {

namespace {

class LocalNetworkAccess final : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* data) override
    {
        const QString scheme = request.url().scheme();
        const bool local
            = scheme == QLatin1String("qrc") || scheme == QLatin1String("file") || scheme == QLatin1String("data");
        if (local) {
            return QNetworkAccessManager::createRequest(operation, request, data);
        }
        // A request without a URL: Qt answers it with an error reply of its own, and opens nothing.
        QNetworkRequest refused(request);
        refused.setUrl(QUrl());
        return QNetworkAccessManager::createRequest(operation, refused, nullptr);
    }
};

} // namespace

QNetworkAccessManager* LocalNetworkAccessFactory::create(QObject* parent)
{
    return new LocalNetworkAccess(parent);
}

} // namespace tesku

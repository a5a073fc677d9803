#include "ui/controllers/send_result_controller.h"

#include "ui/router.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tesku {

SendResultController::SendResultController(bool success, QString txhash, QString error, Router& router, QObject* parent)
    : QObject(parent)
    , m_success(success)
    , m_txhash(std::move(txhash))
    , m_error(std::move(error))
    , m_router(router)
{
}

void SendResultController::copyHash() const
{
    QGuiApplication::clipboard()->setText(m_txhash);
}

void SendResultController::done()
{
    m_router.go(QStringLiteral("/home"));
}

void SendResultController::retry()
{
    m_router.go(QStringLiteral("/send"));
}

} // namespace tesku

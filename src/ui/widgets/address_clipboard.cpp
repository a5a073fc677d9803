/*
 * Copies text to the system clipboard and schedules its clearing through the injected
 * OneShotTimers; the parameterless constructor uses event-loop timers.
 */
#include "ui/widgets/address_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tesku {

AddressClipboard::AddressClipboard(QObject* parent)
    : AddressClipboard(eventLoopTimers(), parent)
{
}

AddressClipboard::AddressClipboard(std::shared_ptr<OneShotTimers> timers, QObject* parent)
    : QObject(parent)
    , m_timers(std::move(timers))
{
}

void AddressClipboard::copy(const QString& address)
{
    QGuiApplication::clipboard()->setText(address);
    m_timers->start(clearDelay, this, [] { QGuiApplication::clipboard()->setText(QString()); });
}

} // namespace tesku

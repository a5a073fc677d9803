#include "ui/widgets/copy_tick.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tesku {

CopyTick::CopyTick(QObject* parent)
    : CopyTick(eventLoopTimers(), parent)
{
}

CopyTick::CopyTick(std::shared_ptr<OneShotTimers> timers, QObject* parent)
    : QObject(parent)
    , m_timers(std::move(timers))
{
}

void CopyTick::copy(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    setCopied(true);
    // The context is this object: a button that is gone has no tick left to clear.
    m_timers->start(tickDuration, this, [this] { setCopied(false); });
}

void CopyTick::setCopied(bool copied)
{
    if (m_copied != copied) {
        m_copied = copied;
        Q_EMIT copiedChanged();
    }
}

} // namespace tesku

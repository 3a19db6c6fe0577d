#include "platform/qt/QtEventHub.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

#include "platform/Native.h"

void TQtEventHub::Dispatch(const std::function<void()>& Handler) noexcept
{
    if (FDispatcher) {
        FDispatcher->Dispatch(Handler);
    } else {
        try {
            Handler();
        } catch (...) {
            // Nobody to report to; the event is dropped rather than let
            // through Qt's event loop.
        }
    }
    FlushUpdates();
}

void TQtEventHub::Defer(IQtDeferredUpdate& Update)
{
    if (std::find(FPending.begin(), FPending.end(), &Update) == FPending.end())
        FPending.push_back(&Update);
    // Changes made outside any event (while the form is created, say) are
    // applied when the event loop next runs.
    if (!FFlushPosted && QCoreApplication::instance()) {
        FFlushPosted = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { FlushUpdates(); }, Qt::QueuedConnection);
    }
}

void TQtEventHub::Forget(IQtDeferredUpdate& Update)
{
    std::erase(FPending, &Update);
}

void TQtEventHub::FlushUpdates() noexcept
{
    FFlushPosted = false;
    std::vector<IQtDeferredUpdate*> Pending;
    Pending.swap(FPending);
    for (IQtDeferredUpdate* Update : Pending)
        Update->FlushUpdate();
}

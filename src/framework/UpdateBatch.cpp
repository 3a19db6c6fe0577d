/*
 * Queues updates in order of arrival while a scope is open and runs them when the depth falls back
 * to the floor.
 */
#include "framework/UpdateBatch.h"

#include <algorithm>
#include <exception>

namespace Framework {

void TUpdateBatch::TScope::Close()
{
    if (FClosed)
        return;
    // Set before Apply, which may throw: the destructor then does not lower the depth a second
    // time.
    FClosed = true;
    if (--FBatch.FDepth == FBatch.FFloor)
        FBatch.Apply();
}

void TUpdateBatch::Defer(IDeferredUpdate& Update)
{
    if (!Holding()) {
        Update.ApplyUpdate();
        return;
    }
    if (std::find(FHeld.begin(), FHeld.end(), &Update) == FHeld.end())
        FHeld.push_back(&Update);
}

void TUpdateBatch::Forget(IDeferredUpdate& Update)
{
    std::erase(FHeld, &Update);
}

void TUpdateBatch::Apply()
{
    std::exception_ptr First;
    while (!FHeld.empty()) {
        IDeferredUpdate* Update = FHeld.front();
        // Taken out before it runs, so it can be deferred again meanwhile; the loop then reaches
        // it too.
        FHeld.erase(FHeld.begin());
        try {
            Update->ApplyUpdate();
        } catch (...) {
            if (!First)
                First = std::current_exception();
        }
    }
    if (First)
        std::rethrow_exception(First);
}

} // namespace Framework

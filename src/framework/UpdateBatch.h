#pragma once

#include <vector>

namespace Framework {

// Something that holds changes for a native control back while an event
// handler runs, and hands them over in one go.
class IDeferredUpdate {
public:
    virtual void ApplyUpdate() = 0;

protected:
    ~IDeferredUpdate() = default;
};

// A handler's changes reach the screen once, when the outermost handler
// returns: sixteen appended lines cost one update of the box, not sixteen,
// and a handler that reads back what it wrote reads its own changes.
class TUpdateBatch {
public:
    // While one is open, Defer holds updates back; nested ones apply nothing.
    class TScope {
    public:
        explicit TScope(TUpdateBatch& Batch) : FBatch(Batch) { ++FBatch.FDepth; }
        ~TScope()
        {
            if (!FClosed)
                --FBatch.FDepth;
        }
        TScope(const TScope&) = delete;
        TScope& operator=(const TScope&) = delete;

        // The handler is done: the outermost scope applies what was held.
        // Throws the first failure, after applying the rest.
        void Close();

    private:
        TUpdateBatch& FBatch;
        bool FClosed = false;
    };

    bool Holding() const { return FDepth > 0; }
    // Held until the outermost scope closes, or applied now when none is open.
    void Defer(IDeferredUpdate& Update);
    void Forget(IDeferredUpdate& Update);
    // Applies every held update now (before a modal box, say). Throws the
    // first failure, after applying the rest.
    void Apply();

private:
    std::vector<IDeferredUpdate*> FHeld;
    int FDepth = 0;
};

} // namespace Framework

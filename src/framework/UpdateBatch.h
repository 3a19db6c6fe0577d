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
// and a handler that reads back what it wrote reads its own changes. The
// batch counts the handlers running, as the one count of the dispatch.
class TUpdateBatch {
public:
    // A handler running: while one is open, Defer holds updates back;
    // nested ones apply nothing.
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
        // Throws the first failure, after applying the rest. Once only.
        void Close();

    private:
        TUpdateBatch& FBatch;
        bool FClosed = false;
    };

    // While a failed handler is reported, what it held is applied, and so
    // is what each handler run meanwhile (under the error box) holds, when
    // it returns: none of the handlers open now holds anything back.
    class TReporting {
    public:
        explicit TReporting(TUpdateBatch& Batch) : FBatch(Batch), FFloor(Batch.FFloor) { Batch.FFloor = Batch.FDepth; }
        ~TReporting() { FBatch.FFloor = FFloor; }
        TReporting(const TReporting&) = delete;
        TReporting& operator=(const TReporting&) = delete;

    private:
        TUpdateBatch& FBatch;
        int FFloor;
    };

    bool Holding() const { return FDepth > FFloor; }
    // Whether a handler runs, or one being reported is still on its way out.
    bool Dispatching() const { return FDepth > 0; }
    // Held until the outermost scope closes, or applied now when none is open.
    void Defer(IDeferredUpdate& Update);
    void Forget(IDeferredUpdate& Update);
    // Applies every held update now (before a modal box, say). Throws the
    // first failure, after applying the rest.
    void Apply();

private:
    std::vector<IDeferredUpdate*> FHeld;
    int FDepth = 0;
    // The scopes up to here hold nothing: they are being reported.
    int FFloor = 0;
};

} // namespace Framework

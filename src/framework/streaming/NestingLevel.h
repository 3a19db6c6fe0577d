#pragma once

#include "framework/streaming/FormTree.h"

namespace Framework {

// Counts one level of objects, lists and collections for as long as it
// lives. Entering a level past MaxFormNesting calls TooDeep, which must throw.
class TNestingLevel {
public:
    template <class F>
    TNestingLevel(int& Depth, F&& TooDeep) : FDepth(Depth)
    {
        if (FDepth >= MaxFormNesting)
            TooDeep();
        ++FDepth;
    }
    ~TNestingLevel() { --FDepth; }
    TNestingLevel(const TNestingLevel&) = delete;
    TNestingLevel& operator=(const TNestingLevel&) = delete;

private:
    int& FDepth;
};

} // namespace Framework

#pragma once

#include <string>

// Where a writer is in the tree, for the one message it fails with.
class TWriterContext {
protected:
    [[noreturn]] void Fail(const std::string& Problem) const;
    [[noreturn]] void TooDeep() const;

    int FDepth = 0;
    std::string FObject;
    std::string FProperty;
};

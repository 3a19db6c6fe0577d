#pragma once

#include <optional>
#include <string>

#include "framework/streaming/FormTree.h"
#include "framework/streaming/NestingLevel.h"
#include "framework/streaming/StreamPlace.h"

namespace Framework {

// Where a writer is in the tree, for the one message it fails with.
class TWriterContext {
protected:
    // Inside an object for as long as it lives: messages name the object,
    // the nesting counts, and the checks both writers make on an object's
    // head are made.
    class TObjectScope {
    public:
        TObjectScope(TWriterContext& Context, const TFormObject& Object);
        TObjectScope(const TObjectScope&) = delete;
        TObjectScope& operator=(const TObjectScope&) = delete;

    private:
        TObjectPlace FPlace;
        std::optional<TNestingLevel> FLevel;
    };

    [[noreturn]] void Fail(const std::string& Problem) const;
    [[noreturn]] void TooDeep() const;
    // The value as its kind holds it; fails on one that is not finite there.
    long double CheckedFloat(const TFloatValue& Float) const;

    int FDepth = 0;
    TStreamPlace FPlace;
};

} // namespace Framework

#pragma once

#include <string>

#include "framework/Exception.h"
#include "framework/Strings.h"

namespace Framework {

// Forwards to another line list, but its FailAt-th Add (counting from 1)
// throws before anything is appended, as if memory for the line ran out.
class TFaultyStrings : public TStrings {
public:
    TFaultyStrings(TStrings& Target, int FailAt) : FTarget(Target), FFailAt(FailAt) {}

    int Count() const override { return FTarget.Count(); }
    std::string Get(int Index) const override { return FTarget.Get(Index); }
    void Clear() override { FTarget.Clear(); }
    int Add(std::string_view Line) override
    {
        if (++FAdds == FFailAt)
            throw Exception("Out of memory while adding line " + std::to_string(FAdds));
        return FTarget.Add(Line);
    }

private:
    TStrings& FTarget;
    int FFailAt;
    int FAdds = 0;
};

} // namespace Framework

#pragma once

#include <functional>
#include <string_view>

namespace Framework {

class TClassInfo;

// The root of every framework class: it knows its class description, which
// is what lets form definitions create objects and set properties by name.
class TObject {
public:
    virtual ~TObject() = default;

    virtual const TClassInfo& ClassType() const = 0;
    std::string_view ClassName() const;
    bool InheritsFrom(const TClassInfo& Class) const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

} // namespace Framework

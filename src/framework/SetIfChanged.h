#pragma once

#include <utility>

namespace Framework {

// Stores Value in Field when it differs and says whether it did: a setter
// tells of a change (to its control, its native counterpart, a handler)
// only when there was one.
template <class T, class V>
bool SetIfChanged(T& Field, V&& Value)
{
    if (Field == Value)
        return false;
    Field = std::forward<V>(Value);
    return true;
}

} // namespace Framework

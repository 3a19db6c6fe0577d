/*
 * Builds the registry of the button and memo classes once, on first use, and shares it.
 */
#include "platform/StandardClasses.h"

#include "platform/Button.h"
#include "platform/Memo.h"

namespace Framework {

const TClassRegistry& StandardClasses()
{
    static const TClassRegistry Registry{&TButton::StaticClass(), &TMemo::StaticClass()};
    return Registry;
}

} // namespace Framework

/*
 * Builds one registry of the button and memo classes on first call, then shares it.
 */
#include "framework/StandardClasses.h"

#include "framework/Button.h"
#include "framework/Memo.h"

namespace Framework {

const TClassRegistry& StandardClasses()
{
    static const TClassRegistry Registry{&TButton::StaticClass(), &TMemo::StaticClass()};
    return Registry;
}

} // namespace Framework

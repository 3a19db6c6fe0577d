/*
 * Swaps an application in as the global one and puts the previous pointer back.
 */
#include "framework/ApplicationScope.h"

#include <utility>

namespace Framework {

TApplicationScope::TApplicationScope(INativePlatform& Platform)
    : FApplication(Platform), FPrevious(std::exchange(Application, &FApplication))
{
}

TApplicationScope::~TApplicationScope()
{
    FApplication.DestroyComponents();
    // FApplication itself is destroyed after this body, already without forms.
    Application = FPrevious;
}

} // namespace Framework

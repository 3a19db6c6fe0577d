#pragma once

#include "framework/ClassInfo.h"

namespace Framework {

// The framework's own controls: what a form definition may create by name.
const TClassRegistry& StandardClasses();

} // namespace Framework

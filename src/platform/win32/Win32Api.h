#pragma once

// <windows.h> for this backend, and the one place that undoes what its
// macros would do to the framework's own names.
#include <windows.h>

namespace Framework {

// wingdi.h: the framework names the same charset value itself.
#undef DEFAULT_CHARSET

} // namespace Framework

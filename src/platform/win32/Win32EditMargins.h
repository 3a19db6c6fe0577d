#pragma once

#include "platform/win32/Win32Api.h"

namespace Framework {

struct TEditMargins {
    int Left = 0;
    int Right = 0;
};

// The margins the system's EDIT of these styles and outer size leaves for
// Font (EC_USEFONTINFO). Windows versions and Wine reckon them each their
// own way, so an EDIT made for the purpose and gone at once is asked.
TEditMargins EditMarginsFor(HFONT Font, DWORD Style, DWORD ExStyle, SIZE Size);

} // namespace Framework

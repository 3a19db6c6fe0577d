#include "platform/win32/Win32EditMargins.h"

namespace Framework {

TEditMargins EditMarginsFor(HFONT Font, DWORD Style, DWORD ExStyle, SIZE Size)
{
    // Never shown: a window of its own, not a child, so that no parent hears of it.
    const DWORD Kept = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL | WS_VSCROLL | WS_HSCROLL;
    HWND Edit = CreateWindowExW(ExStyle & ~WS_EX_APPWINDOW, L"EDIT", L"", WS_POPUP | (Style & Kept), 0, 0, Size.cx,
                                Size.cy, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!Edit)
        return {};
    SendMessageW(Edit, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
    const auto Margins = static_cast<DWORD>(SendMessageW(Edit, EM_GETMARGINS, 0, 0));
    DestroyWindow(Edit);
    return {LOWORD(Margins), HIWORD(Margins)};
}

} // namespace Framework

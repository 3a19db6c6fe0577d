#include "platform/win32/Win32Clipboard.h"

#include <cstring>
#include <cwchar>

namespace Framework {

std::optional<std::wstring> ReadClipboardText(HWND Owner)
{
    std::optional<std::wstring> Text;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(Owner))
        return Text;
    if (HANDLE Data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* Chars = static_cast<const wchar_t*>(GlobalLock(Data))) {
            Text.emplace(Chars, wcsnlen(Chars, GlobalSize(Data) / sizeof(wchar_t)));
            GlobalUnlock(Data);
        }
    }
    CloseClipboard();
    return Text;
}

bool WriteClipboardText(HWND Owner, std::wstring_view Text)
{
    // SetClipboardData requires movable memory; the extra character is the terminator.
    HGLOBAL Data = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(wchar_t));
    if (!Data)
        return false;
    if (auto* Chars = static_cast<wchar_t*>(GlobalLock(Data))) {
        std::memcpy(Chars, Text.data(), Text.size() * sizeof(wchar_t));
        Chars[Text.size()] = L'\0';
        GlobalUnlock(Data);
    }
    if (!OpenClipboard(Owner)) {
        GlobalFree(Data);
        return false;
    }
    // Drops the old contents in all formats, so none stays beside the new text.
    EmptyClipboard();
    // The clipboard owns the memory once it takes it.
    const bool Taken = SetClipboardData(CF_UNICODETEXT, Data) != nullptr;
    CloseClipboard();
    // A refused block still belongs to this function.
    if (!Taken)
        GlobalFree(Data);
    return Taken;
}

} // namespace Framework

#include "platform/win32/Win32Fonts.h"

#include <algorithm>

#include "platform/win32/Win32Graphics.h"

namespace Framework {

namespace {

// What makes two fonts the same GDI font: the colour is the control's business.
TFontData GdiPart(TFontData Font)
{
    Font.Color = TFontData{}.Color;
    return Font;
}

} // namespace

TSharedFont TWin32Fonts::Get(const TFontData& Font)
{
    std::erase_if(FFonts, [](const TEntry& Entry) { return Entry.Handle.expired(); });
    const TFontData Key = GdiPart(Font);
    auto Found = std::ranges::find(FFonts, Key, &TEntry::Font);
    if (Found != FFonts.end())
        return Found->Handle.lock();
    TSharedFont Made(CreateFontFrom(Key).release(), TGdiObjectDeleter{});
    if (Made)
        FFonts.push_back({Key, Made});
    return Made;
}

} // namespace Framework

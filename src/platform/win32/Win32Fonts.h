#pragma once

#include "platform/win32/Win32Api.h"

#include <memory>
#include <type_traits>
#include <vector>

#include "framework/Graphics.h"

namespace Framework {

using TSharedFont = std::shared_ptr<std::remove_pointer_t<HFONT>>;

// The fonts the controls draw with, one per distinct font: the controls of a
// form mostly share theirs, and every font made costs the start-up.
class TWin32Fonts {
public:
    // The font for Font (its colour aside), the same one every control that
    // asks for an equal font gets; it is deleted when the last lets go.
    TSharedFont Get(const TFontData& Font);

private:
    struct TEntry {
        TFontData Font;
        std::weak_ptr<std::remove_pointer_t<HFONT>> Handle;
    };
    std::vector<TEntry> FFonts;
};

} // namespace Framework

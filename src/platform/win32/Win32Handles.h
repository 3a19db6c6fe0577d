/*
 * Ties GDI objects, icons, windows and the screen's device context to C++ scopes. The unique_ptr
 * aliases call their deleter only for a handle that is not null.
 */
#pragma once

#include "platform/win32/Win32Api.h"

#include <memory>
#include <type_traits>

namespace Framework {

// Owning handles for what the backend creates.
struct TGdiObjectDeleter {
    // The object must no longer be selected into a device context by then.
    void operator()(HGDIOBJ Object) const noexcept { DeleteObject(Object); }
};
struct TIconDeleter {
    void operator()(HICON Icon) const noexcept { DestroyIcon(Icon); }
};
struct TWindowDeleter {
    // Only the thread that created a window can destroy it, so the handle must be dropped there.
    void operator()(HWND Window) const noexcept { DestroyWindow(Window); }
};

using TFontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, TGdiObjectDeleter>;
using TBrushHandle = std::unique_ptr<std::remove_pointer_t<HBRUSH>, TGdiObjectDeleter>;
using TIconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, TIconDeleter>;
using TWindowHandle = std::unique_ptr<std::remove_pointer_t<HWND>, TWindowDeleter>;

// The screen's device context for as long as it is needed.
class TScreenDc {
public:
    TScreenDc() : FDc(GetDC(nullptr)) {}
    ~TScreenDc() { ReleaseDC(nullptr, FDc); }
    // A copy would release the same context twice.
    TScreenDc(const TScreenDc&) = delete;
    TScreenDc& operator=(const TScreenDc&) = delete;
    HDC Get() const { return FDc; }

private:
    HDC FDc;
};

} // namespace Framework

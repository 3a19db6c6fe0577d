#pragma once

// What the backend's tests read back of the screen: the messages waiting
// handled, and a window's pixels as drawn.

#include "platform/win32/Win32Api.h"

#include <cstddef>
#include <vector>

// A plain window on the button face colour to put boxes in and photograph
// them, at the screen's top left corner.
inline HWND BoxSheet(const wchar_t* Title, int Width, int Height)
{
    WNDCLASSW Class{};
    Class.lpfnWndProc = DefWindowProcW;
    Class.hInstance = GetModuleHandleW(nullptr);
    Class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    Class.lpszClassName = L"BoxSheet";
    // Taken already by a sheet before, if any.
    RegisterClassW(&Class);
    return CreateWindowExW(0, L"BoxSheet", Title, WS_POPUP | WS_VISIBLE, 0, 0, Width, Height, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

inline void Pump()
{
    MSG Message;
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
}

// The bits of a rectangle of a window's client area as the screen shows them.
struct TImage {
    int Width = 0;
    int Height = 0;
    std::vector<DWORD> Pixels;
};

// Drawn afresh, children included, before it is read.
inline TImage Capture(HWND Window, RECT Part)
{
    RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    TImage Image;
    Image.Width = Part.right - Part.left;
    Image.Height = Part.bottom - Part.top;
    HDC Dc = GetDC(Window);
    HDC Memory = CreateCompatibleDC(Dc);
    BITMAPINFO Info{};
    Info.bmiHeader = {sizeof(BITMAPINFOHEADER), Image.Width, -Image.Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* Bits = nullptr;
    HBITMAP Bitmap = CreateDIBSection(Dc, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
    HGDIOBJ Old = SelectObject(Memory, Bitmap);
    BitBlt(Memory, 0, 0, Image.Width, Image.Height, Dc, Part.left, Part.top, SRCCOPY);
    GdiFlush();
    const auto* First = static_cast<const DWORD*>(Bits);
    Image.Pixels.assign(First, First + static_cast<std::size_t>(Image.Width) * static_cast<std::size_t>(Image.Height));
    SelectObject(Memory, Old);
    DeleteObject(Bitmap);
    DeleteDC(Memory);
    ReleaseDC(Window, Dc);
    return Image;
}

inline TImage ClientOf(HWND Window)
{
    RECT Client{};
    GetClientRect(Window, &Client);
    return Capture(Window, Client);
}

// How many pixels differ; every one of both when the sizes do.
inline std::size_t Differing(const TImage& A, const TImage& B)
{
    if (A.Width != B.Width || A.Height != B.Height)
        return A.Pixels.size() + B.Pixels.size();
    std::size_t Count = 0;
    for (std::size_t I = 0; I < A.Pixels.size(); ++I)
        Count += A.Pixels[I] != B.Pixels[I];
    return Count;
}

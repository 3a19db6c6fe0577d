// The long-line box beside the system's EDIT for the scripts that need a
// shaping engine and fonts of their own: Arabic, Hebrew with digits,
// Devanagari, Thai, CJK and emoji, in a Wine prefix that has fonts for them
// (tests/e2e/wine/make-prefix.sh with a fonts folder). Each sample goes into
// an EDIT and a box of the same font and size, side by side, and the two
// must draw the same pixels; the sheet of every pair is saved as a bitmap
// to the path that the environment's ROWMIRROR_SCRIPT_SHEET names, if any.

#include "platform/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/Graphics.h"
#include "WindowPixels.h"
#include "platform/win32/Win32LongLineBox.h"

using namespace Framework;

namespace {

constexpr DWORD MemoStyle =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL;
constexpr int BoxWidth = 185;
constexpr int BoxHeight = 64;
constexpr int Gap = 8;

struct TSample {
    const char* Name;
    const wchar_t* Text;
    int SelectFrom;
    int SelectTo;
    const wchar_t* Face = L"MS Sans Serif";
};

// Short enough that no row wraps between the halves of a pair or inside a
// word, where Wine's EDIT wraps otherwise than Windows' (LongLineBoxParity
// compares wrapping in Latin text).
constexpr TSample Samples[] = {
    {"Arabic", L"\x0645\x0631\x062D\x0628\x0627 \x0628\x0627\x0644\x0639\x0627\x0644\x0645 123", 2, 7},
    {"Hebrew with digits", L"\x05E9\x05DC\x05D5\x05DD 2027 \x05E2\x05D5\x05DC\x05DD 42", 2, 6},
    {"Devanagari", L"\x0928\x092E\x0938\x094D\x0924\x0947 \x0926\x0941\x0928\x093F\x092F\x093E \x0915\x094D\x0937", 0,
     0},
    {"Thai", L"\x0E20\x0E32\x0E29\x0E32\x0E44\x0E17\x0E22 \x0E2A\x0E27\x0E31\x0E2A\x0E14\x0E35", 0, 0},
    {"CJK", L"\x4F60\x597D\xFF0C\x4E16\x754C\x3002\x65E5\x672C\x8A9E\x306E\x30C6\x30AD", 1, 3},
    {"emoji", L"smile \xD83D\xDE00 and \xD83C\xDF89 party", 0, 0},
    {"emoji in Symbola", L"smile \xD83D\xDE00 and \xD83C\xDF89 party", 0, 0, L"Symbola"},
};
constexpr int SampleCount = static_cast<int>(std::size(Samples));

bool Save(const TImage& Image, const char* Path)
{
    FILE* File = std::fopen(Path, "wb");
    if (!File)
        return false;
    const DWORD ImageSize = static_cast<DWORD>(Image.Pixels.size() * 4);
    BITMAPFILEHEADER Header{};
    Header.bfType = 0x4D42;
    Header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    Header.bfSize = Header.bfOffBits + ImageSize;
    const BITMAPINFOHEADER Info{
        sizeof(BITMAPINFOHEADER), Image.Width, -Image.Height, 1, 32, BI_RGB, ImageSize, 0, 0, 0, 0};
    const bool Written = std::fwrite(&Header, sizeof Header, 1, File) == 1
        && std::fwrite(&Info, sizeof Info, 1, File) == 1
        && std::fwrite(Image.Pixels.data(), 4, Image.Pixels.size(), File) == Image.Pixels.size();
    return std::fclose(File) == 0 && Written;
}

// How many pixels are not the background: text drawn at all.
std::size_t Inked(const TImage& Image)
{
    return static_cast<std::size_t>(std::count_if(Image.Pixels.begin(), Image.Pixels.end(),
                                                  [&](DWORD Pixel) { return Pixel != Image.Pixels.back(); }));
}

TEST(TScriptScreensTest, TheLongLineBoxDrawsEveryScriptAsTheEdit)
{
    HWND Sheet = BoxSheet(L"Scripts", 2 * BoxWidth + 3 * Gap, SampleCount * (BoxHeight + Gap) + Gap);
    // The form's font: 8 points of MS Sans Serif at the screen's resolution,
    // which has none of these scripts, so both draw them with fallback fonts.
    HDC Screen = GetDC(nullptr);
    const int Dpi = GetDeviceCaps(Screen, LOGPIXELSY);
    ReleaseDC(nullptr, Screen);
    SetFocus(Sheet);
    std::vector<HFONT> Fonts;
    for (int I = 0; I < SampleCount; ++I) {
        const TSample& Sample = Samples[I];
        HFONT Font = CreateFontW(-MulDiv(11, Dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 Sample.Face);
        Fonts.push_back(Font);
        const int Top = Gap + I * (BoxHeight + Gap);
        HWND Edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", MemoStyle, Gap, Top, BoxWidth, BoxHeight, Sheet,
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
        HWND Box = CreateLongLineBox(MemoStyle, WS_EX_CLIENTEDGE,
                                     RECT{2 * Gap + BoxWidth, Top, 2 * (Gap + BoxWidth), Top + BoxHeight}, Sheet);
        for (HWND Window : {Edit, Box}) {
            SendMessageW(Window, WM_SETFONT, reinterpret_cast<WPARAM>(Font), TRUE);
            SendMessageW(Window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Sample.Text));
            SendMessageW(Window, EM_SETSEL, static_cast<WPARAM>(Sample.SelectFrom), Sample.SelectTo);
        }
        const TImage EditImage = ClientOf(Edit);
        const TImage BoxImage = ClientOf(Box);
        EXPECT_EQ(Differing(EditImage, BoxImage), 0u)
            << Sample.Name << ": pixels of " << EditImage.Pixels.size() << " that differ from the EDIT's";
        EXPECT_GT(Inked(BoxImage), 0u) << Sample.Name << ": the box draws the text at all";
    }
    const TImage Whole = ClientOf(Sheet);
    if (const char* Path = std::getenv("ROWMIRROR_SCRIPT_SHEET")) {
        EXPECT_TRUE(Save(Whole, Path)) << "the sheet is saved to " << Path;
    }
    DestroyWindow(Sheet);
    for (HFONT Font : Fonts)
        DeleteObject(Font);
}

} // namespace

/*
 * Translates the framework's colours and fonts into GDI's. ToColorRef and BrushFor split system
 * colours from plain ones in the same way; CreateFontFrom fills a LOGFONTW and leaves the choice
 * of face to CreateDrawableFont.
 */
#include "platform/win32/Win32Graphics.h"

#include <algorithm>
#include <string>

#include "platform/win32/Win32FontFace.h"
#include "platform/win32/Win32Text.h"

namespace Framework {

COLORREF ToColorRef(TColor Color)
{
    const auto Value = static_cast<std::uint32_t>(Color);
    // The low byte is the index of the system colour: a value ending in 0x0F asks for index 15.
    if (IsSystemColor(Color))
        return GetSysColor(static_cast<int>(Value & 0xFFu));
    return Value & 0xFFFFFFu;
}

TFontHandle CreateFontFrom(const TFontData& Font)
{
    LOGFONTW Log{};
    // Same convention as the framework: negative is the character height, positive the cell height.
    Log.lfHeight = Font.Height;
    Log.lfWeight = (Font.Style & static_cast<TFontStyles>(TFontStyle::fsBold)) ? FW_BOLD : FW_NORMAL;
    Log.lfItalic = (Font.Style & static_cast<TFontStyles>(TFontStyle::fsItalic)) ? TRUE : FALSE;
    Log.lfUnderline = (Font.Style & static_cast<TFontStyles>(TFontStyle::fsUnderline)) ? TRUE : FALSE;
    Log.lfStrikeOut = (Font.Style & static_cast<TFontStyles>(TFontStyle::fsStrikeOut)) ? TRUE : FALSE;
    Log.lfCharSet = Font.Charset;
    Log.lfOutPrecision = OUT_DEFAULT_PRECIS;
    Log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    Log.lfQuality = DEFAULT_QUALITY;
    Log.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring Face = ToWide(Font.Name);
    // A longer name cannot match any installed face; it is cut as the system would.
    const std::size_t Length = std::min<std::size_t>(Face.size(), LF_FACESIZE - 1);
    // copy writes no terminator; the zeroed Log supplies it, as a name of 40 units is cut to 31.
    Face.copy(Log.lfFaceName, Length);
    return CreateDrawableFont(Log);
}

TBrush BrushFor(TColor Color)
{
    TBrush Brush;
    const auto Value = static_cast<std::uint32_t>(Color);
    if (IsSystemColor(Color)) {
        // The system owns this brush, so FOwned stays empty and nothing deletes it.
        Brush.FBrush = GetSysColorBrush(static_cast<int>(Value & 0xFFu));
    } else {
        Brush.FOwned.reset(CreateSolidBrush(Value & 0xFFFFFFu));
        // Moving the TBrush keeps this handle valid, as FOwned hands over the same one.
        Brush.FBrush = Brush.FOwned.get();
    }
    return Brush;
}

} // namespace Framework

#pragma once

#include "platform/win32/Win32Api.h"

#include <usp10.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Framework {

// One row of text laid out by Uniscribe as the system's EDIT lays out its
// lines: scripts shaped, right-to-left runs in their order, fonts that lack
// a character replaced by one that has it, tabs at the EDIT's stops.
// Offsets are in UTF-16 units from the row's start, x from its left edge.
class TShapedRow {
public:
    TShapedRow(HDC Dc, std::wstring_view Text, int TabScale);
    ~TShapedRow();
    TShapedRow(const TShapedRow&) = delete;
    TShapedRow& operator=(const TShapedRow&) = delete;

    const std::wstring& Text() const { return FText; }
    // Where the caret before Offset shows.
    int XOf(std::size_t Offset) const;
    // The caret stop nearest to X.
    std::size_t OffsetAt(int X) const;
    // Draws on the context the row was shaped on, From to To selected.
    void Draw(int X, int Y, std::size_t From, std::size_t To) const;

private:
    std::wstring FText;
    SCRIPT_STRING_ANALYSIS FAnalysis = nullptr;
};

// The rows of a box as shaped, each kept until its text changes, on a device
// context of the box's own: Uniscribe draws a row on the context it shaped it
// on, so rows are drawn there and copied to the window.
class TRowLayouts {
public:
    TRowLayouts();
    ~TRowLayouts();
    TRowLayouts(const TRowLayouts&) = delete;
    TRowLayouts& operator=(const TRowLayouts&) = delete;

    // Forgets every row and width.
    void SetFont(HFONT Font);
    const TShapedRow& Row(std::size_t Index, std::wstring_view Text);
    // A unit's width for wrapping, no row shaped: zero for a low surrogate or
    // a mark, which so never starts a row.
    int UnitWidth(wchar_t C);
    // A canvas as large as Size, with the font and Target's colours, for
    // rows to be drawn on and then copied to Target.
    HDC Canvas(HDC Target, SIZE Size);

private:
    void MeasureBlock(wchar_t First);

    void ForgetRows();

    // Filled 256 at a time as met. Made first, as are the rows, so that when
    // they do not fit in memory no device context is made and left behind.
    std::vector<int> FWidths;
    // Each row in the slot of its index, modulo their number: the rows a box
    // shows and scrolls through are neighbours, which never share a slot.
    // A row is shaped from its text alone, so a slot serves whichever row
    // has the text it holds.
    std::vector<std::unique_ptr<TShapedRow>> FRows;
    HDC FDc = nullptr;
    HGDIOBJ FOriginalFont = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOriginalBitmap = nullptr;
    SIZE FBitmapSize{};
    int FTabScale = 1;
};

} // namespace Framework

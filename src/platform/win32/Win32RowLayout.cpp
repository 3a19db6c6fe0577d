#include "platform/win32/Win32RowLayout.h"

#include <algorithm>
#include <iterator>

namespace Framework {

namespace {

// The flags the system's EDIT shapes its lines with.
constexpr DWORD ShapeFlags = SSA_LINK | SSA_FALLBACK | SSA_GLYPHS | SSA_TAB;

// Rows kept at most; a box shows far fewer.
constexpr std::size_t KeptRows = 512;

bool IsLowSurrogate(wchar_t C)
{
    return C >= 0xDC00 && C <= 0xDFFF;
}

bool IsHighSurrogate(wchar_t C)
{
    return C >= 0xD800 && C <= 0xDBFF;
}

// Blocks of scripts whose letters take another form, and width, beside
// their neighbours: Arabic and its kin, the Indic scripts, Mongolian.
bool IsJoiningBlock(wchar_t First)
{
    return (First >= 0x0600 && First < 0x0E00) || (First >= 0x1800 && First < 0x1900);
}

// The average character width as GDI reckons it for dialog units, which
// the EDIT scales its tab stops by.
int AverageCharWidth(HDC Dc)
{
    static constexpr wchar_t Letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE Size{};
    if (!GetTextExtentPoint32W(Dc, Letters, 52, &Size))
        return 1;
    return std::max<LONG>(1, (Size.cx / 26 + 1) / 2);
}

} // namespace

TShapedRow::TShapedRow(HDC Dc, std::wstring_view Text, int TabScale) : FText(Text)
{
    if (FText.empty())
        return;
    SCRIPT_TABDEF Tabs{};
    Tabs.iScale = TabScale;
    const int Length = static_cast<int>(FText.size());
    if (FAILED(ScriptStringAnalyse(Dc, FText.data(), Length, Length * 3 / 2 + 16, -1, ShapeFlags, -1, nullptr,
                                   nullptr, nullptr, &Tabs, nullptr, &FAnalysis)))
        FAnalysis = nullptr;
}

TShapedRow::~TShapedRow()
{
    if (FAnalysis)
        ScriptStringFree(&FAnalysis);
}

int TShapedRow::XOf(std::size_t Offset) const
{
    if (!FAnalysis)
        return 0;
    int X = 0;
    if (Offset >= FText.size())
        ScriptStringCPtoX(FAnalysis, static_cast<int>(FText.size()) - 1, TRUE, &X);
    else
        ScriptStringCPtoX(FAnalysis, static_cast<int>(Offset), FALSE, &X);
    return X;
}

std::size_t TShapedRow::OffsetAt(int X) const
{
    if (!FAnalysis)
        return 0;
    int Character = 0;
    int Trailing = 0;
    if (FAILED(ScriptStringXtoCP(FAnalysis, X, &Character, &Trailing)))
        return 0;
    return static_cast<std::size_t>(std::clamp(Character + Trailing, 0, static_cast<int>(FText.size())));
}

void TShapedRow::Draw(int X, int Y, std::size_t From, std::size_t To) const
{
    if (!FAnalysis)
        return;
    // No selection is an empty one before the start, as the EDIT passes it.
    const int Min = From < To ? static_cast<int>(From) : 0;
    const int Max = From < To ? static_cast<int>(To) : 0;
    ScriptStringOut(FAnalysis, X, Y, 0, nullptr, Min, Max, FALSE);
}

TRowLayouts::TRowLayouts() : FWidths(65536, -1), FRows(KeptRows), FDc(CreateCompatibleDC(nullptr))
{
    if (FDc)
        FOriginalFont = SelectObject(FDc, GetStockObject(SYSTEM_FONT));
}

TRowLayouts::~TRowLayouts()
{
    ForgetRows();
    if (!FDc)
        return;
    SelectObject(FDc, FOriginalFont);
    if (FBitmap) {
        SelectObject(FDc, FOriginalBitmap);
        DeleteObject(FBitmap);
    }
    DeleteDC(FDc);
}

void TRowLayouts::ForgetRows()
{
    for (std::unique_ptr<TShapedRow>& Row : FRows)
        Row.reset();
}

void TRowLayouts::SetFont(HFONT Font)
{
    ForgetRows();
    std::fill(FWidths.begin(), FWidths.end(), -1);
    if (!FDc)
        return;
    SelectObject(FDc, Font ? static_cast<HGDIOBJ>(Font) : GetStockObject(SYSTEM_FONT));
    FTabScale = AverageCharWidth(FDc);
}

const TShapedRow& TRowLayouts::Row(std::size_t Index, std::wstring_view Text)
{
    std::unique_ptr<TShapedRow>& Kept = FRows[Index % KeptRows];
    if (!Kept || Kept->Text() != Text)
        Kept = std::make_unique<TShapedRow>(FDc, Text, FTabScale);
    return *Kept;
}

int TRowLayouts::UnitWidth(wchar_t C)
{
    if (C == L'\t')
        return 8 * UnitWidth(L' ');
    int& Width = FWidths[static_cast<std::size_t>(C)];
    if (Width < 0)
        MeasureBlock(static_cast<wchar_t>(static_cast<unsigned>(C) & ~0xFFu));
    return Width;
}

void TRowLayouts::MeasureBlock(wchar_t First)
{
    const auto Start = static_cast<std::size_t>(First);
    // Room to spare: Wine's usp10 may write past a cluster's last unit.
    INT Widths[1024] = {};
    if (Start == 0 || !FDc) {
        // Latin-1 as GDI measures it, which is what the font draws unshaped.
        if (!FDc || !GetCharWidth32W(FDc, 0, 255, Widths))
            std::fill(std::begin(Widths), std::end(Widths), 0);
    } else if (IsHighSurrogate(First) || IsLowSurrogate(First)) {
        // A pair's width goes to its first half: wider than most letters, as
        // emoji and the rarer ideographs are.
        TEXTMETRICW Metrics{};
        GetTextMetricsW(FDc, &Metrics);
        std::fill(std::begin(Widths), std::end(Widths), IsHighSurrogate(First) ? Metrics.tmHeight : 0);
    } else {
        // Shaped with fallback fonts, as a font that lacks them has no widths
        // of its own: a joining script's units each alone, in the form that
        // is widest, so that a row never runs past the edge; any other block
        // at once.
        wchar_t Block[256];
        for (std::size_t I = 0; I < 256; ++I)
            Block[I] = static_cast<wchar_t>(Start + I);
        WORD Types[256] = {};
        GetStringTypeW(CT_CTYPE3, Block, 256, Types);
        // Marks take no width of their own, and are measured as spaces: Wine's
        // usp10 reads outside the string for a Lao tone mark with no letter
        // before it, and fails.
        for (std::size_t I = 0; I < 256; ++I)
            if (Types[I] & C3_NONSPACING)
                Block[I] = L' ';
        auto Measure = [&](const wchar_t* Text, int Length, INT* Into) {
            SCRIPT_STRING_ANALYSIS Analysis = nullptr;
            if (SUCCEEDED(ScriptStringAnalyse(FDc, Text, Length, Length * 3 / 2 + 16, -1,
                                              SSA_LINK | SSA_FALLBACK | SSA_GLYPHS, -1, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, &Analysis))) {
                ScriptStringGetLogicalWidths(Analysis, Into);
                ScriptStringFree(&Analysis);
            }
        };
        if (IsJoiningBlock(First)) {
            for (std::size_t I = 0; I < 256; ++I) {
                INT One[16] = {};
                Measure(Block + I, 1, One);
                Widths[I] = One[0];
            }
        } else {
            Measure(Block, 256, Widths);
        }
        for (std::size_t I = 0; I < 256; ++I)
            if (Types[I] & C3_NONSPACING)
                Widths[I] = 0;
    }
    for (std::size_t I = 0; I < 256; ++I)
        FWidths[Start + I] = std::max(0, Widths[I]);
}

HDC TRowLayouts::Canvas(HDC Target, SIZE Size)
{
    if (!FDc)
        return nullptr;
    if (!FBitmap || Size.cx > FBitmapSize.cx || Size.cy > FBitmapSize.cy) {
        const SIZE Made{std::max(Size.cx, FBitmapSize.cx), std::max(Size.cy, FBitmapSize.cy)};
        HBITMAP Bitmap = CreateCompatibleBitmap(Target, std::max<LONG>(1, Made.cx), std::max<LONG>(1, Made.cy));
        if (!Bitmap)
            return nullptr;
        HGDIOBJ Old = SelectObject(FDc, Bitmap);
        if (FBitmap)
            DeleteObject(FBitmap);
        else
            FOriginalBitmap = Old;
        FBitmap = Bitmap;
        FBitmapSize = Made;
    }
    SetTextColor(FDc, GetTextColor(Target));
    SetBkColor(FDc, GetBkColor(Target));
    SetBkMode(FDc, GetBkMode(Target));
    return FDc;
}

} // namespace Framework

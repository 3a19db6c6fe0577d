#include "platform/win32/Win32FontFace.h"

#include <cstdlib>

namespace Framework {

namespace {

struct TFaceFacts {
    bool Scalable = false;
    BYTE PitchAndFamily = 0;
    WCHAR Face[LF_FACESIZE] = {};
};

// What the system made of Font: whether it scales, and which face it is.
TFaceFacts FactsOf(HDC Dc, HFONT Font)
{
    TFaceFacts Facts;
    HGDIOBJ Previous = SelectObject(Dc, Font);
    TEXTMETRICW Metrics{};
    if (GetTextMetricsW(Dc, &Metrics)) {
        Facts.Scalable = (Metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0;
        // The pitch bit of a text metric means the opposite of a LOGFONT's.
        Facts.PitchAndFamily = static_cast<BYTE>((Metrics.tmPitchAndFamily & 0xF0)
                                                 | ((Metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH
                                                                                                  : FIXED_PITCH));
    }
    GetTextFaceW(Dc, LF_FACESIZE, Facts.Face);
    SelectObject(Dc, Previous);
    return Facts;
}

struct TSizeQuery {
    LONG Height = 0;
    bool Found = false;
};

int CALLBACK MatchSize(const LOGFONTW*, const TEXTMETRICW* Metrics, DWORD Type, LPARAM Param)
{
    auto& Query = *reinterpret_cast<TSizeQuery*>(Param);
    // A negative height is the character's, a positive one the cell's.
    const LONG Drawn = Query.Height < 0 ? Metrics->tmHeight - Metrics->tmInternalLeading : Metrics->tmHeight;
    if (!(Type & RASTER_FONTTYPE) || Drawn == std::labs(Query.Height)) {
        Query.Found = true;
        return 0;
    }
    return 1;
}

// Whether the bitmap face has a size of that height of its own; the system
// lists every size a bitmap face has.
bool HasSize(HDC Dc, const WCHAR* Face, BYTE Charset, LONG Height)
{
    LOGFONTW Wanted{};
    Wanted.lfCharSet = Charset;
    lstrcpynW(Wanted.lfFaceName, Face, LF_FACESIZE);
    TSizeQuery Query{Height};
    EnumFontFamiliesExW(Dc, &Wanted, MatchSize, reinterpret_cast<LPARAM>(&Query), 0);
    return Query.Found;
}

} // namespace

TFontHandle CreateDrawableFont(const LOGFONTW& Log)
{
    TFontHandle Font(CreateFontIndirectW(&Log));
    // Zero asks for the default size, which every face has.
    if (!Font || Log.lfHeight == 0)
        return Font;
    TScreenDc Screen;
    const TFaceFacts Made = FactsOf(Screen.Get(), Font.get());
    if (Made.Scalable || HasSize(Screen.Get(), Made.Face, Log.lfCharSet, Log.lfHeight))
        return Font;
    // First the face's own scalable form, where the system has one under
    // its name; then whatever scalable face it finds nearest in kind.
    LOGFONTW Scalable = Log;
    Scalable.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    Scalable.lfPitchAndFamily = Made.PitchAndFamily;
    for (bool Named : {true, false}) {
        if (!Named)
            Scalable.lfFaceName[0] = L'\0';
        TFontHandle Candidate(CreateFontIndirectW(&Scalable));
        if (Candidate && FactsOf(Screen.Get(), Candidate.get()).Scalable)
            return Candidate;
    }
    return Font;
}

} // namespace Framework

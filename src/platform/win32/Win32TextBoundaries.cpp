#include "platform/win32/Win32TextBoundaries.h"

#include "platform/win32/Win32Api.h"

#include <usp10.h>

namespace Framework {

namespace {

using TScriptItemize = HRESULT(WINAPI*)(const WCHAR*, int, int, const SCRIPT_CONTROL*, const SCRIPT_STATE*,
                                        SCRIPT_ITEM*, int*);
using TScriptBreak = HRESULT(WINAPI*)(const WCHAR*, int, const SCRIPT_ANALYSIS*, SCRIPT_LOGATTR*);

// Uniscribe from the system folder, loaded on first use rather than linked,
// so that the program starts where it is missing.
struct TUniscribe {
    TUniscribe()
    {
        HMODULE Module = LoadLibraryExW(L"usp10.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!Module)
            return;
        Itemize = reinterpret_cast<TScriptItemize>(reinterpret_cast<void*>(GetProcAddress(Module, "ScriptItemize")));
        Break = reinterpret_cast<TScriptBreak>(reinterpret_cast<void*>(GetProcAddress(Module, "ScriptBreak")));
    }
    TScriptItemize Itemize = nullptr;
    TScriptBreak Break = nullptr;
};

const TUniscribe& Uniscribe()
{
    static const TUniscribe Loaded;
    return Loaded;
}

// The attributes of every unit of Piece, item by item; false when Uniscribe fails.
bool BreakPiece(std::wstring_view Piece, std::vector<SCRIPT_LOGATTR>& Attributes)
{
    const TUniscribe& Usp = Uniscribe();
    if (!Usp.Itemize || !Usp.Break || Piece.empty())
        return false;
    const int Length = static_cast<int>(Piece.size());
    std::vector<SCRIPT_ITEM> Items(Piece.size() + 1);
    int Count = 0;
    if (FAILED(
            Usp.Itemize(Piece.data(), Length, static_cast<int>(Items.size()), nullptr, nullptr, Items.data(), &Count)))
        return false;
    Attributes.assign(Piece.size(), SCRIPT_LOGATTR{});
    for (int I = 0; I < Count; ++I) {
        const int From = Items[I].iCharPos;
        const int To = Items[I + 1].iCharPos;
        if (To > From && FAILED(Usp.Break(Piece.data() + From, To - From, &Items[I].a, Attributes.data() + From)))
            return false;
    }
    return true;
}

} // namespace

void TUniscribeBoundaries::Find(std::wstring_view Piece, std::vector<TStop>& Out) const
{
    std::vector<SCRIPT_LOGATTR> Attributes;
    if (!BreakPiece(Piece, Attributes)) {
        FPlain.Find(Piece, Out);
        return;
    }
    // Wine's ScriptBreak offers soft breaks in Latin text where neither its
    // EDIT nor Windows' wraps (not after every space, and at some item
    // starts), and none inside Thai words, which Windows' finds by a
    // dictionary: FindEngineStops takes its breaks only where the plain
    // rules cannot tell.
    std::vector<TEngineStop> Engine(Piece.size());
    for (std::size_t I = 0; I < Piece.size(); ++I)
        Engine[I] = {Attributes[I].fCharStop != 0, Attributes[I].fWordStop != 0, Attributes[I].fSoftBreak != 0};
    FindEngineStops(Piece, Engine, Out);
}

} // namespace Framework

// Where rows may wrap when a shaping engine has its say: its breaks inside
// the scripts that run their words together, the plain rules elsewhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "text/TextBoundaries.h"
#include "text/WrappedRows.h"

using namespace Framework;

namespace {

// Thai for "Thai is a beautiful language": four words, no spaces, and the
// marks 0E47, 0E35 and 0E48 on the letters before them.
const std::wstring Thai = L"\x0E20\x0E32\x0E29\x0E32\x0E44\x0E17\x0E22"
                          L"\x0E40\x0E1B\x0E47\x0E19"
                          L"\x0E20\x0E32\x0E29\x0E32"
                          L"\x0E17\x0E35\x0E48"
                          L"\x0E2A\x0E27\x0E22\x0E07\x0E32\x0E21";
const std::vector<std::size_t> ThaiWords = {7, 11, 15, 18};
const std::vector<std::size_t> ThaiMarks = {9, 16, 17};

bool Has(const std::vector<std::size_t>& Positions, std::size_t Position)
{
    return std::find(Positions.begin(), Positions.end(), Position) != Positions.end();
}

// What an engine says of Text: a caret stop everywhere but at Marks, soft breaks at Breaks.
std::vector<TEngineStop> EngineSays(const std::wstring& Text, const std::vector<std::size_t>& Breaks,
                                    const std::vector<std::size_t>& Marks)
{
    std::vector<TEngineStop> Engine(Text.size());
    for (std::size_t I = 0; I < Text.size(); ++I)
        Engine[I] = {!Has(Marks, I), Has(Breaks, I), Has(Breaks, I)};
    return Engine;
}

std::vector<std::size_t> BreaksOf(const std::wstring& Text, const std::vector<TEngineStop>& Engine)
{
    std::vector<TTextBoundaries::TStop> Stops;
    FindEngineStops(Text, Engine, Stops);
    std::vector<std::size_t> Breaks;
    for (std::size_t I = 0; I < Stops.size(); ++I)
        if (Stops[I].Break)
            Breaks.push_back(I);
    return Breaks;
}

struct TBreakCase {
    const char* Name;
    std::wstring Text;
    // What the engine says.
    std::vector<std::size_t> SoftBreaks;
    std::vector<std::size_t> NoCaret;
    std::vector<std::size_t> Breaks;
};

TEST(TEngineStopsTest, RowsBreakWhereTheEngineSaysOnlyWhereThePlainRulesCannotTell)
{
    const TBreakCase Cases[] = {
        {"between Thai words", Thai, ThaiWords, ThaiMarks, ThaiWords},
        {"not before a Thai mark that the engine calls a caret stop", Thai, {7, 9, 16}, {}, {7}},
        {"Lao, Khmer and Myanmar words too",
         L"\x0EAA\x0EB0\x0E9A\x0EB2\x0E8D\x1780\x17D2\x1798\x1000\x1001",
         {2, 5, 8},
         {},
         {2, 5, 8}},
        // As Wine's ScriptBreak: a break inside a hyphenated word, none after the second space.
        {"Latin text breaks after its spaces, whatever the engine says", L"ab cd-ef gh", {6}, {}, {3, 9}},
        {"not between a Latin letter and a Thai one", L"ab\x0E20\x0E32", {2}, {}, {}},
        {"ideographs by the plain rules", L"\x6F22\x5B57\x3002\x6F22", {2}, {}, {1, 3}},
        {"nowhere the engine has no caret stop", L"ab cd", {}, {3}, {}},
    };
    for (const TBreakCase& Case : Cases)
        EXPECT_EQ(BreaksOf(Case.Text, EngineSays(Case.Text, Case.SoftBreaks, Case.NoCaret)), Case.Breaks) << Case.Name;
}

// An engine that knows the Thai sample's words, asked about pieces of it.
class TThaiEngine final : public TTextBoundaries {
public:
    void Find(std::wstring_view Piece, std::vector<TStop>& Out) const override
    {
        const auto From = static_cast<std::size_t>(Piece.data() - Thai.data());
        const std::vector<TEngineStop> Whole = EngineSays(Thai, ThaiWords, ThaiMarks);
        FindEngineStops(Piece, std::span(Whole).subspan(From, Piece.size()), Out);
    }
};

TEST(TEngineStopsTest, ThaiWrapsBetweenWordsNotBetweenLetters)
{
    const TThaiEngine Engine;
    TWrappedRows Rows;
    Rows.SetBoundaries(Engine);
    Rows.Wrap(Thai, 9, [](wchar_t) { return 1; });
    std::vector<std::pair<std::size_t, std::size_t>> Found;
    for (std::size_t Row = 0; Row < Rows.Count(); ++Row)
        Found.emplace_back(Rows.Start(Row), Rows.End(Row));
    const std::vector<std::pair<std::size_t, std::size_t>> Expected = {{0, 7}, {7, 15}, {15, 24}};
    EXPECT_EQ(Found, Expected);
}

} // namespace

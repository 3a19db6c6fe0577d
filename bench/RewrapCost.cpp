// What a key costs the long-line box's rows: one character typed into a
// line of 7-letter words of 1, 4 and 16 million characters, at its start,
// middle and end, and the rows wrapped again from the edit (Rewrap) beside
// the whole text wrapped again (Wrap), one unit a pixel in rows of 400.
// Run with --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// for medians of alternating runs.

#include <benchmark/benchmark.h>

#include <string>

#include "text/EditedText.h"
#include "text/WrappedRows.h"

using namespace Framework;

namespace {

constexpr int Width = 400;

std::wstring Words(std::size_t Size)
{
    std::wstring Text;
    Text.reserve(Size + 8);
    while (Text.size() < Size)
        Text += L"xxxxxxx ";
    Text.resize(Size);
    return Text;
}

int WidthOf(wchar_t)
{
    return 1;
}

// Where the key goes, in hundredths of the text.
void Key(benchmark::State& State, bool Whole)
{
    TEditedText Edit;
    Edit.SetText(Words(static_cast<std::size_t>(State.range(0))));
    TWrappedRows Rows;
    Rows.Wrap(Edit.Text(), Width, WidthOf);
    const std::size_t At = Edit.Text().size() * static_cast<std::size_t>(State.range(1)) / 100;
    bool Typed = false;
    for (auto _ : State) {
        // Type a letter and take it back, so that every turn starts from the same text.
        if (Typed)
            Edit.Replace(At, At + 1, {}, true);
        else
            Edit.Replace(At, At, L"y", true);
        Typed = !Typed;
        if (Whole)
            Rows.Wrap(Edit.Text(), Width, WidthOf);
        else
            Rows.Rewrap(Edit.Text(), At, Typed ? 0 : 1, Typed ? 1 : 0, Width, WidthOf);
        benchmark::DoNotOptimize(Rows.Count());
    }
}

void Rewrap(benchmark::State& State)
{
    Key(State, false);
}

void Wrap(benchmark::State& State)
{
    Key(State, true);
}

void Sizes(benchmark::internal::Benchmark* Bench)
{
    for (long Size : {1'000'000L, 4'000'000L, 16'000'000L})
        for (long Where : {0L, 50L, 100L})
            Bench->Args({Size, Where});
    Bench->ArgNames({"chars", "at_percent"})->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(Rewrap)->Apply(Sizes);
BENCHMARK(Wrap)->Apply(Sizes);
BENCHMARK_MAIN();

#include <benchmark/benchmark.h>

#include "forms/MirrorListing.h"
#include "mirror/MirrorRows.h"
#include "framework/Strings.h"

using namespace Framework;

static void BM_MirrorRows(benchmark::State& State)
{
    TTable Source = SampleTable;
    TTable Destination;
    for (auto _ : State) {
        benchmark::DoNotOptimize(Source.data());
        MirrorRows(Source, Destination);
        benchmark::DoNotOptimize(Destination.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MirrorRows);

// One whole click's work against in-memory lists: the floor under which the
// window's own cost is measured.
static void BM_ListTableAndMirror(benchmark::State& State)
{
    TStringList Left, Right;
    for (auto _ : State) {
        ListTableAndMirror(Left, Right);
        benchmark::DoNotOptimize(Left.Count());
    }
}
BENCHMARK(BM_ListTableAndMirror);

BENCHMARK_MAIN();

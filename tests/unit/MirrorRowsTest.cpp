/*
 * Checks that MirrorRows reverses each row of four in a 16-element table, and that SampleTable is
 * a magic square. Most tests go through Mirrored, which supplies a prefilled destination and
 * returns it for comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

#include "mirror/MirrorRows.h"

namespace {

TTable Mirrored(const TTable& Source)
{
    TTable Result;
    // A value absent from the tables used here, so an element left unwritten shows up in the
    // comparison.
    Result.fill(-999);
    MirrorRows(Source, Result);
    return Result;
}

void ExpectMagic(const TTable& T, std::int32_t Sum)
{
    for (std::size_t I = 0; I < 4; ++I) {
        EXPECT_EQ(T[4 * I] + T[4 * I + 1] + T[4 * I + 2] + T[4 * I + 3], Sum) << "row " << I;
        EXPECT_EQ(T[I] + T[4 + I] + T[8 + I] + T[12 + I], Sum) << "column " << I;
    }
    EXPECT_EQ(T[0] + T[5] + T[10] + T[15], Sum);
    EXPECT_EQ(T[3] + T[6] + T[9] + T[12], Sum);
}

} // namespace

TEST(SampleTable, HoldsOneToSixteenAsAMagicSquare)
{
    TTable Sorted = SampleTable;
    std::sort(Sorted.begin(), Sorted.end());
    TTable OneToSixteen;
    std::iota(OneToSixteen.begin(), OneToSixteen.end(), 1);
    EXPECT_EQ(Sorted, OneToSixteen);
    // The numbers 1 to 16 add up to 136, which makes 34 for each of four rows.
    ExpectMagic(SampleTable, 34);
}

TEST(MirrorRows, MirrorsTheSampleTable)
{
    const TTable Expected = {14, 16, 3, 1, 4, 2, 15, 13, 9, 11, 6, 8, 7, 5, 10, 12};
    EXPECT_EQ(Mirrored(SampleTable), Expected);
    // Reversing the rows keeps row sums, reorders the columns and swaps the two diagonals, so the
    // sum stays 34.
    ExpectMagic(Mirrored(SampleTable), 34);
}

TEST(MirrorRows, IsItsOwnInverse)
{
    TTable Table;
    // Gives -7 to 8, all different, so no two elements can trade places unnoticed.
    std::iota(Table.begin(), Table.end(), -7);
    EXPECT_EQ(Mirrored(Mirrored(Table)), Table);
    EXPECT_EQ(Mirrored(Mirrored(SampleTable)), SampleTable);
}

TEST(MirrorRows, KeepsPalindromicRows)
{
    const TTable Palindromes = {1, 2, 2, 1, 5, 6, 6, 5, 0, 0, 0, 0, -3, 9, 9, -3};
    EXPECT_EQ(Mirrored(Palindromes), Palindromes);
}

TEST(MirrorRows, OverwritesEveryDestinationElement)
{
    const TTable Zeros{};
    // None of these is 0, so a skipped element would differ from Zeros.
    for (std::int32_t Garbage : {std::numeric_limits<std::int32_t>::min(), -1, 7,
                                 std::numeric_limits<std::int32_t>::max()}) {
        TTable Destination;
        Destination.fill(Garbage);
        MirrorRows(Zeros, Destination);
        EXPECT_EQ(Destination, Zeros) << "destination prefilled with " << Garbage;
    }
}

TEST(MirrorRows, MovesExtremeAndNegativeValuesUnchanged)
{
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    const TTable Source = {Min, -1, 0, Max, Max, Min, -2, 1, -100, 100, Min + 1, Max - 1, 3, 2, 1, Min};
    const TTable Expected = {Max, 0, -1, Min, 1, -2, Min, Max, Max - 1, Min + 1, 100, -100, Min, 1, 2, 3};
    EXPECT_EQ(Mirrored(Source), Expected);
}

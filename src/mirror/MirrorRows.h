#pragma once

#include <array>
#include <cstdint>
#include <span>

// A 4x4 table of integers stored row by row: row r, column c is at 4 * r + c.
inline constexpr std::size_t TableSide = 4;
inline constexpr std::size_t TableSize = TableSide * TableSide;

using TTable = std::array<std::int32_t, TableSize>;

// Holds each of 1..16 once; rows, columns and both diagonals sum to 34.
inline constexpr TTable SampleTable = {
    1,  3,  16, 14,
    13, 15, 2,  4,
    8,  6,  11, 9,
    12, 10, 5,  7,
};

// Writes every element of Destination, in increasing index order, with the
// rows of Source each reversed. Source and Destination must not overlap.
void MirrorRows(std::span<const std::int32_t, TableSize> Source,
                std::span<std::int32_t, TableSize> Destination);

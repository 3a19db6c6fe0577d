/*
 * Reverses the rows of a 4x4 table; with R = 1 and K = 0, Destination[4] takes Source[7].
 */
#include "mirror/MirrorRows.h"

void MirrorRows(std::span<const std::int32_t, TableSize> Source,
                std::span<std::int32_t, TableSize> Destination)
{
    std::size_t I = 0;
    for (std::size_t R = 0; R < TableSide; ++R)
        for (std::size_t K = 0; K < TableSide; ++K)
            Destination[I++] = Source[TableSide * R + (TableSide - 1 - K)];
}

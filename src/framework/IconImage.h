#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Framework {

// One picture of an icon: 32-bit pixels 0xAARRGGBB, rows top to bottom; a
// pixel the icon's mask leaves out is 0 (transparent black).
struct TIconPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// The pictures of an icon file (the bytes of an ICON resource as the build
// packs it) when every one of them is an uncompressed bitmap of 1, 4 or 8
// bits per pixel with a palette and an AND mask, at most 256 pixels a side:
// the kind this program's icon is. Anything else (PNG pictures, more colour
// bits, a file cut short or naming sizes it does not hold) gives nothing,
// for a fuller reader to try.
std::optional<std::vector<TIconPicture>> DecodeIconPictures(std::span<const std::uint8_t> Data);

// Whether an icon that DecodeIconPictures refuses may go to a fuller
// reader: its directory and every entry lie within the bytes, every picture
// is at most 256 pixels a side, and each chunk of a PNG picture lies within
// its entry, which ends with its end chunk. A PNG reader allocates what a
// chunk declares before it reads a byte of it, so a damaged icon of a
// hundred bytes could otherwise cost gigabytes.
bool IconFitsItsBytes(std::span<const std::uint8_t> Data);

} // namespace Framework

#pragma once

#include <QImage>

#include <cstdint>
#include <span>
#include <vector>

namespace Framework {

// The pictures of an icon resource. The kind this program's icon is (small
// bitmaps with a palette and a mask) is decoded here: Qt's image reader
// would load every image plugin installed, SVG's library with them, to find
// the one that reads it. Anything else still goes to Qt's reader.
std::vector<QImage> IconImages(std::span<const std::uint8_t> Data);

} // namespace Framework

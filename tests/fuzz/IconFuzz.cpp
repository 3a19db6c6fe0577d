// Feeds arbitrary bytes to the icon decoder and to the check of what may go
// on to a fuller reader. The decoder may refuse them, but what it gives must
// be pictures of the sizes it names, at most 256 pixels a side.

#include <cstdio>
#include <cstdlib>

#include "framework/IconImage.h"

using namespace Framework;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    (void)IconFitsItsBytes(std::span(Data, Size));
    const auto Pictures = DecodeIconPictures(std::span(Data, Size));
    if (!Pictures)
        return 0;
    for (const TIconPicture& Picture : *Pictures) {
        const bool Sized = Picture.Width >= 1 && Picture.Width <= 256 && Picture.Height >= 1 && Picture.Height <= 256
            && Picture.Pixels.size() == static_cast<std::size_t>(Picture.Width) * Picture.Height;
        if (!Sized) {
            std::fprintf(stderr, "icon_fuzz: a picture of %dx%d with %zu pixels\n", Picture.Width, Picture.Height,
                         Picture.Pixels.size());
            std::abort();
        }
    }
    return 0;
}

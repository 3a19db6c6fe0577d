// Feeds arbitrary bytes to the whole Linux icon path: the program's own
// decoder, the check of what may go further, and Qt's ICO and PNG readers
// behind it. Run with a malloc limit, it finds an icon that makes a reader
// allocate far beyond its bytes.

#include <QImage>

#include "platform/qt/QtIcon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    for (const QImage& Image : Framework::IconImages(std::span(Data, Size)))
        if (Image.width() > 256 || Image.height() > 256)
            __builtin_trap();
    return 0;
}

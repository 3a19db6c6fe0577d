// Writes the icon fuzzer's seeds: icons of each depth the decoder reads.

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "IconBuilder.h"

using namespace Framework;

// Turns each list of picture specs into the bytes of one icon file and writes it to the directory
// given, which must already exist, stopping at the first failure.
int main(int Argc, char** Argv)
{
    if (Argc != 2) {
        std::cerr << "usage: icon_seed DIR\n";
        return 2;
    }
    // One inner list is one file, so seed1.ico gets two pictures, 5x3 and 16x16.
    const std::vector<std::vector<TIconSpec>> Seeds = {
        {TIconSpec{}},
        {{.Width = 5, .Height = 3, .Bits = 1}, {.Width = 16, .Height = 16, .Bits = 8, .UsedColors = 20}},
    };
    for (std::size_t I = 0; I < Seeds.size(); ++I) {
        const std::vector<std::uint8_t> Bytes = IconFile(Seeds[I]);
        // Binary mode, or Windows would write each byte 10 as 13 10.
        std::ofstream Out(std::string(Argv[1]) + "/seed" + std::to_string(I) + ".ico", std::ios::binary);
        Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
        // A failed open shows here too: the stream stays failed through the write.
        if (!Out) {
            std::cerr << "icon_seed: cannot write into " << Argv[1] << '\n';
            return 1;
        }
    }
    return 0;
}

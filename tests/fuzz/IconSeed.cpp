// Writes the icon fuzzers' seeds: icons of each depth the decoder reads, one
// of a PNG picture for the readers behind it, and a damaged one that once
// made those allocate 2 GB.

#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "IconBuilder.h"

using namespace Framework;

int main(int Argc, char** Argv)
{
    if (Argc != 2) {
        std::cerr << "usage: icon_seed DIR\n";
        return 2;
    }
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Seeds = {
        {"seed0", IconFile({TIconSpec{}})},
        {"seed1", IconFile({{.Width = 5, .Height = 3, .Bits = 1},
                            {.Width = 16, .Height = 16, .Bits = 8, .UsedColors = 20}})},
        {"png", IconFile({PngPicture(PngChunks(4, 4))}, {TIconSpec{.Width = 4, .Height = 4, .Bits = 32}})},
        {"vast-png-chunk", IconWithAVastPngChunk()},
    };
    for (const auto& [Name, Bytes] : Seeds) {
        std::ofstream Out(std::string(Argv[1]) + "/" + Name + ".ico", std::ios::binary);
        Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
        if (!Out) {
            std::cerr << "icon_seed: cannot write into " << Argv[1] << '\n';
            return 1;
        }
    }
    return 0;
}

/*
 * Loads form text from the path in ROWMIRROR_UNIT1_FORM, which the build must define as a string
 * literal, and compiles it to binary on request.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/streaming/FormStream.h"

namespace Framework {

inline std::string Unit1Text()
{
    // Binary mode keeps line ends as stored, for comparisons byte by byte.
    std::ifstream In(ROWMIRROR_UNIT1_FORM, std::ios::binary);
    if (!In)
        throw std::runtime_error("cannot open " ROWMIRROR_UNIT1_FORM);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> Unit1Binary()
{
    return WriteFormBinary(ParseFormText(Unit1Text(), "Unit1.form"));
}

} // namespace Framework

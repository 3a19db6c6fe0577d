/*
 * Scans text byte by byte to normalise, count or append lines, treating a CR and the LF right
 * after it as one break. UTF-8 passes through intact, since its multi-byte sequences contain
 * neither byte.
 */
#include "framework/LineBreaks.h"

namespace Framework {

namespace {

// Whether Text is empty or its last line is ended.
bool EndsLine(std::string_view Text)
{
    return Text.empty() || Text.back() == '\n' || Text.back() == '\r';
}

} // namespace

std::string WithCrLf(std::string_view Text)
{
    std::string Result;
    Result.reserve(Text.size() + Text.size() / 8);
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '\r' || C == '\n') {
            Result += "\r\n";
            if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
                ++I;
        } else {
            Result += C;
        }
    }
    return Result;
}

int CountLines(std::string_view Text)
{
    int Lines = 0;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        // A CR followed by LF is left for the LF to count: "a\r\n\rb" scores 2 here, then 3
        // because "b" is unended.
        if (Text[I] == '\n' || (Text[I] == '\r' && (I + 1 == Text.size() || Text[I + 1] != '\n')))
            ++Lines;
    }
    return EndsLine(Text) ? Lines : Lines + 1;
}

void AppendLine(std::string& Text, std::string_view Line)
{
    if (!EndsLine(Text))
        Text += "\r\n";
    Text += Line;
    Text += "\r\n";
}

} // namespace Framework

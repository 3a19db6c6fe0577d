#include "text/LineBreaks.h"

namespace Framework {

namespace {

// Whether Text is empty or its last line is ended.
bool EndsLine(std::string_view Text)
{
    return Text.empty() || LineBreakLength(Text, Text.size() - 1) != 0;
}

} // namespace

std::size_t LineBreakLength(std::string_view Text, std::size_t At)
{
    if (At >= Text.size())
        return 0;
    if (Text[At] == '\n')
        return 1;
    if (Text[At] != '\r')
        return 0;
    return At + 1 < Text.size() && Text[At + 1] == '\n' ? 2 : 1;
}

std::vector<std::string> SplitLines(std::string_view Text)
{
    std::vector<std::string> Lines;
    std::size_t Start = 0;
    while (Start < Text.size()) {
        std::size_t End = Text.find_first_of("\r\n", Start);
        if (End == std::string_view::npos) {
            Lines.emplace_back(Text.substr(Start));
            break;
        }
        Lines.emplace_back(Text.substr(Start, End - Start));
        Start = End + LineBreakLength(Text, End);
    }
    return Lines;
}

std::string WithCrLf(std::string_view Text)
{
    std::string Result;
    Result.reserve(Text.size() + Text.size() / 8);
    for (std::size_t I = 0; I < Text.size();) {
        if (std::size_t Break = LineBreakLength(Text, I)) {
            Result += "\r\n";
            I += Break;
        } else {
            Result += Text[I++];
        }
    }
    return Result;
}

int CountLines(std::string_view Text)
{
    int Lines = 0;
    for (std::size_t I = 0; I < Text.size();) {
        if (std::size_t Break = LineBreakLength(Text, I)) {
            ++Lines;
            I += Break;
        } else {
            ++I;
        }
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

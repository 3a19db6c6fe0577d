#pragma once

// How a button's caption marks its accelerator key: a single '&' marks the
// character after it, "&&" is an '&' of the text. Both halves of the
// rule live here: the caption as it reads (the framework's, UTF-8) and the
// key it marks (as a native window reads the caption back, UTF-16).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Framework {

// Where the character the accelerator key types is: the first one after a
// single '&'.
inline std::optional<std::size_t> AcceleratorIn(std::wstring_view Caption)
{
    for (std::size_t At = Caption.find(L'&'); At != std::wstring_view::npos && At + 1 < Caption.size();
         At = Caption.find(L'&', At + 2)) {
        if (Caption[At + 1] != L'&')
            return At + 1;
    }
    return std::nullopt;
}

// The caption as it reads, without the marks.
inline std::string WithoutMarks(std::string_view Caption)
{
    std::string Text;
    for (std::size_t I = 0; I < Caption.size(); ++I) {
        if (Caption[I] == '&' && ++I == Caption.size())
            break;
        Text += Caption[I];
    }
    return Text;
}

} // namespace Framework

#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "framework/Native.h"

namespace Framework {

// A memo's TextLength against what Text reads, after texts set and
// appended, in the box for short lines and in one for a line longer than
// any box wraps quickly, as each backend's test runs them (the Qt one
// in-process, the Win32 one under Wine). Check gets whether each held.
inline void CheckTextLengths(INativeMemo& Memo, const std::function<void(bool Held, const std::string& What)>& Check)
{
    // Counted apart from the framework's count: a lead byte of four starts
    // two units, any other byte that is not a continuation one unit.
    auto Units = [](std::string_view Text) {
        std::size_t Count = 0;
        for (const char Char : Text) {
            const auto Byte = static_cast<unsigned char>(Char);
            Count += Byte >= 0xF0 ? 2 : (Byte & 0xC0) != 0x80 ? 1 : 0;
        }
        return Count;
    };
    struct TCase {
        const char* What;
        std::string Text;
        bool Appended;
        std::size_t Length;
    };
    const TCase Cases[] = {
        {"empty", "", false, 0},
        {"two lines", "one\r\ntwo\r\n", false, 10},
        {"a line left open, appended to", "\r\nmore", true, 16},
        {"accents, Thai and an emoji", "\xc3\xa9\r\n\xe0\xb8\x81\xf0\x9f\x98\x80", false, 6},
        {"a long line", std::string(5000, 'y') + "\r\n", false, 5002},
        {"a long line, appended to", "z\r\n", true, 5005},
    };
    for (const TCase& Case : Cases) {
        if (Case.Appended)
            Memo.AppendText(Case.Text);
        else
            Memo.SetText(Case.Text);
        const std::string Text = Memo.Text();
        std::size_t Breaks = 0;
        for (std::size_t I = 0; I < Text.size(); ++I)
            Breaks += Text[I] == '\n' && (I == 0 || Text[I - 1] != '\r');
        Check(Memo.TextLength() == Case.Length, std::string(Case.What) + ": the length of what was put in");
        Check(Memo.TextLength() == Units(Text) + Breaks, std::string(Case.What) + ": the length of what Text reads");
    }
}

} // namespace Framework

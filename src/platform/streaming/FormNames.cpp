/*
 * Decides which UTF-8 text may stand as a bare name in a form, and which bare words are values
 * instead. A name is one or more parts joined by dots, checked one code point at a time by the
 * start and part rules. The reserved words are matched without regard to ASCII case.
 */
#include "platform/streaming/FormNames.h"

#include "platform/streaming/TextEncoding.h"

bool IsNameStart(char32_t CodePoint)
{
    if (CodePoint < 0x80)
        return (CodePoint >= 'A' && CodePoint <= 'Z') || (CodePoint >= 'a' && CodePoint <= 'z') || CodePoint == '_';
    // No C1 controls, no-break space or line and paragraph separators: they
    // would not survive as bare text.
    return CodePoint > 0xA0 && CodePoint != 0x2028 && CodePoint != 0x2029 && CodePoint != 0xFEFF;
}

bool IsNamePart(char32_t CodePoint)
{
    return IsNameStart(CodePoint) || (CodePoint >= '0' && CodePoint <= '9');
}

bool IsFormName(std::string_view Name)
{
    // True while a part still needs its first character, so "A.B1" passes, while "", ".A", "A..B"
    // and "A." fail.
    bool AtPartStart = true;
    for (std::size_t Pos = 0; Pos < Name.size();) {
        TUtf8Char Char = DecodeUtf8(Name, Pos);
        // A zero length means nothing could be decoded; going on would also leave Pos where it is
        // and never end.
        if (Char.Length == 0)
            return false;
        Pos += Char.Length;
        if (AtPartStart) {
            if (!IsNameStart(Char.CodePoint))
                return false;
            AtPartStart = false;
        } else if (Char.CodePoint == '.') {
            AtPartStart = true;
        } else if (!IsNamePart(Char.CodePoint)) {
            return false;
        }
    }
    return !AtPartStart;
}

bool SameTextAscii(std::string_view A, std::string_view B)
{
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I) {
        // Only A to Z are folded, independent of locale; bytes of non-ASCII characters must match
        // exactly.
        char X = A[I], Y = B[I];
        if (X >= 'A' && X <= 'Z')
            X = static_cast<char>(X - 'A' + 'a');
        if (Y >= 'A' && Y <= 'Z')
            Y = static_cast<char>(Y - 'A' + 'a');
        if (X != Y)
            return false;
    }
    return true;
}

std::optional<TFormValue> ReservedIdentValue(std::string_view Name)
{
    if (SameTextAscii(Name, "True"))
        return TFormValue{true};
    if (SameTextAscii(Name, "False"))
        return TFormValue{false};
    if (SameTextAscii(Name, "nil"))
        return TFormValue{TNilValue{}};
    return std::nullopt;
}

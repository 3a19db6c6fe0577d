/*
 * Decides which texts count as names in a form and builds the paths that messages show. IsFormName
 * cuts a name at its dots and gives each piece to IsIdent, which tests the first character with
 * IsNameStart and the others with IsNamePart. Reserved words are a separate matter: IsIdent
 * accepts "True", and it takes ReservedIdentValue to turn it into a boolean.
 */
#include "framework/streaming/FormNames.h"

#include "framework/SysUtils.h"
#include "framework/streaming/TextEncoding.h"

namespace Framework {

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

bool IsIdent(std::string_view Name)
{
    if (Name.empty())
        return false;
    for (std::size_t Pos = 0; Pos < Name.size();) {
        // Most names are ASCII, a byte a character.
        if (const auto Byte = static_cast<unsigned char>(Name[Pos]); Byte < 0x80) {
            if (!(Pos == 0 ? IsNameStart(Byte) : IsNamePart(Byte)))
                return false;
            ++Pos;
            continue;
        }
        TUtf8Char Char = DecodeUtf8(Name, Pos);
        // Length 0 means malformed UTF-8. It has to end the loop here, because Pos would not move
        // on.
        if (Char.Length == 0 || !(Pos == 0 ? IsNameStart(Char.CodePoint) : IsNamePart(Char.CodePoint)))
            return false;
        Pos += Char.Length;
    }
    return true;
}

bool IsFormName(std::string_view Name)
{
    while (true) {
        // Without a dot, find gives npos and substr takes all that is left, so the last piece is
        // checked before the loop ends. "Font." and "A..B" fail because they leave an empty piece.
        std::size_t Dot = Name.find('.');
        if (!IsIdent(Name.substr(0, Dot)))
            return false;
        if (Dot == std::string_view::npos)
            return true;
        Name.remove_prefix(Dot + 1);
    }
}

std::optional<TFormValue> ReservedIdentValue(std::string_view Name)
{
    if (SameText(Name, "True"))
        return TFormValue{true};
    if (SameText(Name, "False"))
        return TFormValue{false};
    if (SameText(Name, "nil"))
        return TFormValue{TNilValue{}};
    return std::nullopt;
}

std::string PropertyPath(std::string_view Outer, std::string_view Name)
{
    // With no outer path the name stands alone, without a leading dot.
    return Outer.empty() ? std::string(Name) : std::string(Outer) + "." + std::string(Name);
}

std::string ItemPath(std::string_view Outer, std::size_t Index)
{
    return std::string(Outer) + "[" + std::to_string(Index) + "]";
}

} // namespace Framework

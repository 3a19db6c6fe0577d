#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/streaming/FormTree.h"

namespace Framework {

enum class TTokenKind { End, Name, Integer, Float, Currency, String, Binary, Symbol, Invalid };

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    std::string_view Source; // the token's text in the input
    std::string Text;        // a name, or the UTF-8 value of a string
    std::int64_t Integer = 0; // an integer, or a currency's value x 10000
    TFloatValue Float;
    std::vector<std::uint8_t> Bytes;
    std::size_t Offset = 0;
    int Line = 1;
    int Column = 1; // in characters, both 1-based

    bool IsSymbol(char Symbol) const { return Kind == TTokenKind::Symbol && Source[0] == Symbol; }
    bool IsWord(std::string_view Word) const;
};

// Splits form text into tokens. Number suffixes pick the float kinds the
// binary stream tells apart: 1.5 is an Extended, 1.5s a Single, 1.5d a
// Date and 1.5c a Currency (at most four decimals, no exponent).
class TTextLexer {
public:
    TTextLexer(std::string_view Text, std::string_view FileName);

    TToken Next();

    [[noreturn]] void Fail(const TToken& At, std::string_view Expected) const;

private:
    std::string_view FText;
    std::string_view FFileName;
    std::size_t FPos = 0;
    int FLine = 1;
    int FColumn = 1;

    struct TMark {
        std::size_t Pos;
        int Line;
        int Column;
    };
    TMark Mark() const { return {FPos, FLine, FColumn}; }
    void Restore(const TMark& At);

    bool AtEnd() const { return FPos >= FText.size(); }
    char Peek(std::size_t Ahead = 0) const { return FPos + Ahead < FText.size() ? FText[FPos + Ahead] : '\0'; }
    void Advance();
    void Advance(std::size_t Count);
    void SkipBlanks();
    std::string DescribeHere() const;

    [[noreturn]] void FailAt(const TMark& At, std::string_view Expected, std::string_view Found) const;
    [[noreturn]] void FailHere(std::string_view Expected) const { FailAt(Mark(), Expected, DescribeHere()); }

    bool NameStartsHere() const;
    void LexName(TToken& Token);
    void LexNumber(TToken& Token);
    void LexString(TToken& Token);
    void LexBinary(TToken& Token);
    void LexCharCode(TToken& Token);
    void LexQuoted(TToken& Token);
    std::int64_t ParseCurrency(const TToken& Token, std::string_view Digits) const;
    void ParseFloat(TToken& Token, std::string_view Digits, TFloatKind Kind) const;
};

std::string DescribeToken(const TToken& Token);

} // namespace Framework

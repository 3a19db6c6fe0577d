/*
 * Cuts the text of a form into tokens, one for each call of Next, and reports syntax errors by
 * line and column. Next skips blanks, chooses a lexing method by the first character, and that
 * method fills the token while Advance moves the offset, line and column together. A character
 * that can start no token comes back as an Invalid token for the caller to judge, whereas a
 * malformed number, string or binary block is reported on the spot. Numbers are first scanned as
 * text and converted only once their suffix is known.
 */
#include "framework/streaming/TextLexer.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "framework/SourceError.h"
#include "framework/SysUtils.h"
#include "framework/streaming/FloatKinds.h"
#include "framework/streaming/FormNames.h"
#include "framework/streaming/FormStream.h"
#include "framework/streaming/TextEncoding.h"

namespace Framework {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// The -1 for other characters doubles as the stop signal of the digit loops below.
int HexValue(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    return -1;
}

std::string Shorten(std::string_view Text)
{
    constexpr std::size_t Shown = 40;
    return Text.size() <= Shown ? std::string(Text) : std::string(Text.substr(0, Shown)) + "...";
}

// strtold follows the process locale, which a GUI toolkit may have set to
// one with a decimal comma; parse in the C locale instead.
class TCLocale {
public:
    TCLocale() : FLocale(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {}
    ~TCLocale()
    {
        // newlocale returns null on failure, and there is nothing to free then.
        if (FLocale)
            freelocale(FLocale);
    }
    // A copy would free the same locale twice.
    TCLocale(const TCLocale&) = delete;
    TCLocale& operator=(const TCLocale&) = delete;
    locale_t Get() const { return FLocale; }

private:
    locale_t FLocale;
};

} // namespace

// Looks at name tokens alone, so the quoted string 'end' is not taken for the word end.
bool TToken::IsWord(std::string_view Word) const
{
    return Kind == TTokenKind::Name && SameText(Text, Word);
}

std::string DescribeToken(const TToken& Token)
{
    switch (Token.Kind) {
    case TTokenKind::End:
        return "end of file";
    case TTokenKind::Name:
        return "identifier '" + Shorten(Token.Source) + "'";
    case TTokenKind::Integer:
    case TTokenKind::Float:
    case TTokenKind::Currency:
        return "number " + Shorten(Token.Source);
    case TTokenKind::String:
        return "string";
    case TTokenKind::Binary:
        return "binary data";
    case TTokenKind::Symbol:
        return Enclosed(Token.Source, '\'');
    case TTokenKind::Invalid:
        break;
    }
    // Printable ASCII is shown as it is, the rest by number: a no-break space reads "character
    // #160", a stray 0xFF byte "byte 255 that is not UTF-8".
    unsigned char C = static_cast<unsigned char>(Token.Source.empty() ? 0 : Token.Source[0]);
    if (C >= 0x21 && C < 0x7F)
        return Enclosed(Token.Source, '\'');
    TUtf8Char Char = DecodeUtf8(Token.Source, 0);
    if (Char.Length == 0)
        return "byte " + std::to_string(C) + " that is not UTF-8";
    return "character #" + std::to_string(Char.CodePoint);
}

TTextLexer::TTextLexer(std::string_view Text, std::string_view FileName) : FText(Text), FFileName(FileName)
{
    // Sets the offset directly, not through Advance, so the byte order mark takes up no column.
    if (FText.starts_with("\xEF\xBB\xBF"))
        FPos = 3;
}

void TTextLexer::Restore(const TMark& At)
{
    FPos = At.Pos;
    FLine = At.Line;
    FColumn = At.Column;
}

void TTextLexer::Advance()
{
    char C = FText[FPos++];
    // In a CR LF pair the CR changes neither line nor column and the LF ends the line, so the pair
    // counts once; a lone CR ends a line by itself. UTF-8 continuation bytes add no column, which
    // makes "ö" one column wide.
    if (C == '\n' || (C == '\r' && Peek() != '\n')) {
        ++FLine;
        FColumn = 1;
    } else if (C != '\r' && (static_cast<unsigned char>(C) & 0xC0) != 0x80) {
        ++FColumn;
    }
}

void TTextLexer::Advance(std::size_t Count)
{
    while (Count-- > 0)
        Advance();
}

void TTextLexer::SkipBlanks()
{
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n'))
        Advance();
}

std::string TTextLexer::DescribeHere() const
{
    if (AtEnd())
        return "end of file";
    if (Peek() == '\r' || Peek() == '\n')
        return "end of line";
    if (Peek() == ' ' || Peek() == '\t')
        return "a blank";
    TToken Here;
    Here.Kind = TTokenKind::Invalid;
    // A malformed byte decodes with length 0, so one byte is taken to give the message something
    // to show.
    std::size_t Length = DecodeUtf8(FText, FPos).Length;
    Here.Source = FText.substr(FPos, Length == 0 ? 1 : Length);
    return DescribeToken(Here);
}

void TTextLexer::FailAt(const TMark& At, std::string_view Expected, std::string_view Found) const
{
    throw EParserError(SourceError(FFileName, At.Line, At.Column,
                                   "expected " + std::string(Expected) + ", found " + std::string(Found)),
                       At.Line, At.Column);
}

void TTextLexer::Fail(const TToken& At, std::string_view Expected) const
{
    FailAt({At.Offset, At.Line, At.Column}, Expected, DescribeToken(At));
}

TToken TTextLexer::Next()
{
    SkipBlanks();
    TToken Token;
    Token.Offset = FPos;
    Token.Line = FLine;
    Token.Column = FColumn;
    if (AtEnd())
        return Token;
    char C = Peek();
    if (std::string_view("=:[](),<>").find(C) != std::string_view::npos) {
        Token.Kind = TTokenKind::Symbol;
        Advance();
    } else if (C == '\'' || C == '#') {
        LexString(Token);
    } else if (C == '{') {
        LexBinary(Token);
    } else if (C == '-' || C == '$' || IsDigit(C)) {
        LexNumber(Token);
    } else if (NameStartsHere()) {
        LexName(Token);
    } else {
        Token.Kind = TTokenKind::Invalid;
        // Steps over a whole character, or one byte where the UTF-8 is malformed, so repeated
        // calls still reach the end of the text.
        std::size_t Length = DecodeUtf8(FText, FPos).Length;
        Advance(Length == 0 ? 1 : Length);
    }
    Token.Source = FText.substr(Token.Offset, FPos - Token.Offset);
    return Token;
}

bool TTextLexer::NameStartsHere() const
{
    if (AtEnd())
        return false;
    TUtf8Char Char = DecodeUtf8(FText, FPos);
    return Char.Length != 0 && IsNameStart(Char.CodePoint);
}

// A dotted name such as "Font.Height" is one token. Each dot must be followed directly by a name
// start, so "Font." and "Font.1" are errors.
void TTextLexer::LexName(TToken& Token)
{
    Token.Kind = TTokenKind::Name;
    while (true) {
        Advance(DecodeUtf8(FText, FPos).Length); // the start, checked by the caller
        while (!AtEnd()) {
            TUtf8Char Char = DecodeUtf8(FText, FPos);
            if (Char.Length == 0 || !IsNamePart(Char.CodePoint))
                break;
            Advance(Char.Length);
        }
        if (Peek() != '.')
            break;
        Advance();
        if (!NameStartsHere())
            FailHere("an identifier after '.'");
    }
    Token.Text = std::string(FText.substr(Token.Offset, FPos - Token.Offset));
}

void TTextLexer::LexNumber(TToken& Token)
{
    bool Negative = Peek() == '-';
    if (Negative) {
        Advance();
        if (!IsDigit(Peek()) && Peek() != '$')
            FailHere("a digit or '$' after '-'");
    }
    if (Peek() == '$') {
        Advance();
        std::uint64_t Value = 0;
        int Digits = 0;
        for (; HexValue(Peek()) >= 0; ++Digits) {
            // Tested before a 17th digit is shifted in, which would push the top bits out of the
            // 64-bit value. Leading zeros count as digits too.
            if (Digits == 16)
                FailHere("at most 16 hexadecimal digits");
            Value = (Value << 4) | static_cast<std::uint64_t>(HexValue(Peek()));
            Advance();
        }
        if (Digits == 0)
            FailHere("a hexadecimal digit");
        if (NameStartsHere() || IsDigit(Peek()) || Peek() == '.')
            FailHere("the end of the number");
        Token.Kind = TTokenKind::Integer;
        // The negation is done unsigned, where wrapping is well defined. Both -$1 and
        // $FFFFFFFFFFFFFFFF come out as -1.
        Token.Integer = static_cast<std::int64_t>(Negative ? 0 - Value : Value);
        return;
    }

    bool IsFloat = false;
    bool HasExponent = false;
    while (IsDigit(Peek()))
        Advance();
    // A point belongs to the number only with a digit after it. "1." stops before the point and is
    // refused by the end check below.
    if (Peek() == '.' && IsDigit(Peek(1))) {
        IsFloat = true;
        Advance();
        while (IsDigit(Peek()))
            Advance();
    }
    // The exponent is taken only when a digit follows it, directly or after a sign. In "1e" the
    // letter stays unread and fails the end check.
    if ((Peek() == 'e' || Peek() == 'E')
        && (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
        IsFloat = HasExponent = true;
        Advance(2);
        while (IsDigit(Peek()))
            Advance();
    }
    // Holds the sign, digits, point and exponent but not the suffix, which the conversions below
    // would not accept.
    std::string_view Digits = FText.substr(Token.Offset, FPos - Token.Offset);
    std::optional<TFloatKind> SuffixKind = FloatKindOfSuffix(Peek());
    const bool IsCurrency = Peek() == 'c' || Peek() == 'C';
    if (SuffixKind || IsCurrency)
        Advance();
    // Refuses "12sx" or "1.2.3" as a whole instead of splitting it into two tokens.
    if (NameStartsHere() || IsDigit(Peek()) || Peek() == '.' || Peek() == '$')
        FailHere("the end of the number");

    // Next sets Source only after this method returns, but the Fail calls below quote it in their
    // messages, so it is filled in early.
    Token.Source = FText.substr(Token.Offset, FPos - Token.Offset);
    if (SuffixKind) {
        ParseFloat(Token, Digits, *SuffixKind);
    } else if (IsCurrency) {
        // ParseCurrency scales by moving digits as text and has no way to apply an exponent, so
        // "1e3c" stops here.
        if (HasExponent)
            Fail(Token, "a currency without an exponent");
        Token.Kind = TTokenKind::Currency;
        Token.Integer = ParseCurrency(Token, Digits);
    } else if (IsFloat) {
        ParseFloat(Token, Digits, TFloatKind::Extended);
    } else {
        Token.Kind = TTokenKind::Integer;
        // The minus sign is part of Digits, so -9223372036854775808 is accepted while
        // 9223372036854775808 is out of range.
        auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Token.Integer);
        if (Error != std::errc() || End != Digits.data() + Digits.size())
            Fail(Token, "an integer of at most 64 bits");
    }
}

std::int64_t TTextLexer::ParseCurrency(const TToken& Token, std::string_view Digits) const
{
    bool Negative = Digits.starts_with('-');
    if (Negative)
        Digits.remove_prefix(1);
    std::size_t Point = Digits.find('.');
    std::string_view Whole = Digits.substr(0, Point);
    std::string_view Fraction = Point == std::string_view::npos ? std::string_view() : Digits.substr(Point + 1);
    if (Fraction.size() > 4)
        Fail(Token, "a currency with at most 4 decimals");
    // Scales by 10000 by padding the decimals to four digits, so no floating-point rounding comes
    // in: "-12.5" gives "125000" and then -125000. The size check above keeps the subtraction from
    // wrapping.
    std::string Scaled = std::string(Whole) + std::string(Fraction) + std::string(4 - Fraction.size(), '0');
    std::uint64_t Magnitude = 0;
    auto [End, Error] = std::from_chars(Scaled.data(), Scaled.data() + Scaled.size(), Magnitude);
    // The negative side reaches one step further: -922337203685477.5808 fits, but the largest
    // positive amount is 922337203685477.5807.
    std::uint64_t Limit = Negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (Error != std::errc() || Magnitude > Limit)
        Fail(Token, "a currency within 64 bits");
    return static_cast<std::int64_t>(Negative ? 0 - Magnitude : Magnitude);
}

void TTextLexer::ParseFloat(TToken& Token, std::string_view Digits, TFloatKind Kind) const
{
    Token.Kind = TTokenKind::Float;
    Token.Float.Kind = Kind;
    const char* First = Digits.data();
    const char* Last = First + Digits.size();
    // The digits are parsed directly in the type of the kind and so are rounded once. Going
    // through long double first could round a Single or a Date twice.
    bool Ok = VisitFloatType(Kind, [&]<class TFloat>(std::type_identity<TFloat>) {
        if constexpr (std::is_same_v<TFloat, long double>) {
            // Subnormal results are fine here, though strtold flags them as a
            // range error.
            TCLocale CLocale;
            // strtold_l needs a terminating NUL, and Digits is a view into the middle of the text.
            std::string Copy(Digits);
            char* End = nullptr;
            long double Value = strtold_l(Copy.c_str(), &End, CLocale.Get());
            // Tells a written zero from an underflow by asking whether a nonzero digit stands
            // before the exponent. "0e5" and "0.0" are true zeros; "1e-9999" has a 1 before the
            // "e", so a result of 0 is refused.
            bool AllZero = Copy.find_first_of("123456789") >= Copy.find_first_of("eE");
            Token.Float.Value = Value;
            return CLocale.Get() && End == Copy.c_str() + Copy.size() && std::isfinite(Value)
                && (Value != 0 || AllZero);
        } else {
            TFloat Value = 0;
            // from_chars ignores the locale and reports a value out of range as an error, so this
            // branch needs neither the C locale nor a finite check.
            auto [End, Error] = std::from_chars(First, Last, Value);
            Token.Float.Value = Value;
            return Error == std::errc() && End == Last;
        }
    });
    if (!Ok)
        Fail(Token, "a number within the range of " + FloatKindInfo(Kind).WithArticle());
}

// Builds one string from quoted parts and character codes. Parts that touch, as in 'a'#13'b', are
// joined; parts set apart by blanks or line ends need a '+' between them.
void TTextLexer::LexString(TToken& Token)
{
    Token.Kind = TTokenKind::String;
    while (true) {
        if (Peek() == '\'')
            LexQuoted(Token);
        else
            LexCharCode(Token);
        if (Peek() == '\'' || Peek() == '#')
            continue;
        // Blanks after a part belong to the string only if a '+' follows. Otherwise the position
        // goes back, so that the token's Source ends with its last part.
        TMark AfterPart = Mark();
        SkipBlanks();
        if (Peek() != '+') {
            Restore(AfterPart);
            break;
        }
        Advance();
        SkipBlanks();
        if (Peek() != '\'' && Peek() != '#')
            FailHere("a string after '+'");
    }
}

void TTextLexer::LexQuoted(TToken& Token)
{
    Advance();
    while (true) {
        if (AtEnd() || Peek() == '\r' || Peek() == '\n')
            FailHere("a closing quote");
        // Of two quotes in a row the first is skipped here and the second is appended below like
        // any other character, so 'it''s' gives it's. A single quote ends the part.
        if (Peek() == '\'') {
            Advance();
            if (Peek() != '\'')
                return;
        }
        std::size_t Length = DecodeUtf8(FText, FPos).Length;
        // Must fail here, since a length of 0 would leave the loop on the same byte.
        if (Length == 0)
            FailHere("UTF-8 text");
        Token.Text += FText.substr(FPos, Length);
        Advance(Length);
    }
}

void TTextLexer::LexCharCode(TToken& Token)
{
    // Kept so that a bad code is reported at its '#', not after its last digit.
    TMark Start = Mark();
    Advance();
    bool Hex = Peek() == '$';
    if (Hex)
        Advance();
    std::uint32_t Code = 0;
    bool Any = false;
    bool TooBig = false;
    while (Hex ? HexValue(Peek()) >= 0 : IsDigit(Peek())) {
        // HexValue serves decimal codes as well, because the loop condition lets only 0 to 9
        // through for them.
        Code = Code * (Hex ? 16 : 10) + static_cast<std::uint32_t>(HexValue(Peek()));
        // TooBig stays set once raised, and pinning Code at 0x110000 keeps the next multiplication
        // within 32 bits, so a long run of digits cannot wrap round to a valid code.
        TooBig = TooBig || Code > 0x10FFFF;
        if (TooBig)
            Code = 0x110000;
        Any = true;
        Advance();
    }
    if (!Any)
        FailHere(Hex ? "a hexadecimal character code" : "a character code");
    // Surrogates are refused even in pairs. A character beyond U+FFFF is written as one code, such
    // as #128512.
    if (TooBig || (Code >= 0xD800 && Code <= 0xDFFF))
        FailAt(Start, "a character code of a Unicode scalar value",
               "#" + std::string(FText.substr(Start.Pos + 1, FPos - Start.Pos - 1)));
    AppendUtf8(Token.Text, Code);
}

// Reads pairs of hexadecimal digits up to '}'. Blanks and line ends may stand between pairs but
// not inside one: "{0A FF}" is two bytes, "{0 A}" is an error, and "{}" is an empty value.
void TTextLexer::LexBinary(TToken& Token)
{
    Token.Kind = TTokenKind::Binary;
    Advance();
    while (true) {
        SkipBlanks();
        if (Peek() == '}' && !AtEnd()) {
            Advance();
            return;
        }
        int High = HexValue(Peek());
        if (AtEnd() || High < 0)
            FailHere("a pair of hexadecimal digits or '}'");
        Advance();
        int Low = HexValue(Peek());
        if (AtEnd() || Low < 0)
            FailHere("a second hexadecimal digit");
        Advance();
        // Both digits are 0 to 15 here, so the sum is at most 255 and the cast loses nothing.
        Token.Bytes.push_back(static_cast<std::uint8_t>(High * 16 + Low));
    }
}

} // namespace Framework

/*
 * Turns form text into a tree of objects by recursive descent, without backtracking. ParseForm
 * reads one root object and insists that nothing follows it; ParseObject recurses for children,
 * and ParseValue for the contents of lists and collections. Tokens come from the lexer through
 * Peek and Next, which share the queue FAhead, so a method can look ahead before choosing a
 * branch. A mismatch is raised through the lexer's Fail at the offending token, so no partial tree
 * is returned.
 */
#include <deque>

#include "framework/streaming/FormNames.h"
#include "framework/streaming/FormStream.h"
#include "framework/streaming/NestingLevel.h"
#include "framework/streaming/TextLexer.h"

namespace Framework {

namespace {

class TTextParser {
public:
    TTextParser(std::string_view Text, std::string_view FileName) : FLexer(Text, FileName) {}

    TFormObject ParseForm();

private:
    TTextLexer FLexer;
    // A deque, because StartsProperty holds a reference from Peek() while Peek(1) may append, and
    // push_back on a deque leaves references to its elements valid.
    std::deque<TToken> FAhead;
    // Passed to each TNestingLevel here, so objects, lists and collections share one count.
    int FDepth = 0;

    [[noreturn]] void TooDeep(const TToken& At) const
    {
        FLexer.Fail(At, "at most " + std::to_string(MaxFormNesting) + " nested objects, lists and collections");
    }

    const TToken& Peek(std::size_t Ahead = 0);
    TToken Next();
    TToken Expect(char Symbol);
    TToken ExpectName(std::string_view What);

    bool StartsObject();
    bool StartsProperty();

    TFormObject ParseObject();
    TFormProperty ParseProperty();
    TFormValue ParseValue();
    TFormValue ParseSet();
    TFormValue ParseList(const TToken& Open);
    TFormValue ParseCollection(const TToken& Open);
    std::int64_t ParseBracketedInteger(std::string_view What);
};

const TToken& TTextParser::Peek(std::size_t Ahead)
{
    while (FAhead.size() <= Ahead)
        FAhead.push_back(FLexer.Next());
    return FAhead[Ahead];
}

// Takes the token out of the queue, so a reference to it obtained earlier from Peek must not be
// used afterwards.
TToken TTextParser::Next()
{
    Peek();
    TToken Token = std::move(FAhead.front());
    FAhead.pop_front();
    return Token;
}

TToken TTextParser::Expect(char Symbol)
{
    TToken Token = Next();
    if (!Token.IsSymbol(Symbol))
        FLexer.Fail(Token, std::string("'") + Symbol + "'");
    return Token;
}

TToken TTextParser::ExpectName(std::string_view What)
{
    TToken Token = Next();
    if (Token.Kind != TTokenKind::Name)
        FLexer.Fail(Token, What);
    return Token;
}

// "NAME =" is a property whatever the name, even "end" or "object"; any
// other name that is not one of those words starts a property too, so that
// a missing '=' is reported as such.
bool TTextParser::StartsProperty()
{
    const TToken& Name = Peek();
    if (Name.Kind != TTokenKind::Name)
        return false;
    return Peek(1).IsSymbol('=')
        || !(Name.IsWord("end") || Name.IsWord("object") || Name.IsWord("inherited") || Name.IsWord("inline"));
}

// Excluding properties lets a property bear a keyword's name: "object = 1" is read as a property,
// not as the start of a child.
bool TTextParser::StartsObject()
{
    const TToken& Word = Peek();
    return (Word.IsWord("object") || Word.IsWord("inherited") || Word.IsWord("inline")) && !StartsProperty();
}

TFormObject TTextParser::ParseForm()
{
    if (!StartsObject())
        FLexer.Fail(Peek(), "'object', 'inherited' or 'inline'");
    TFormObject Root = ParseObject();
    if (Peek().Kind != TTokenKind::End)
        FLexer.Fail(Peek(), "end of file after the root object's 'end'");
    return Root;
}

TFormObject TTextParser::ParseObject()
{
    TToken Word = Next();
    TNestingLevel Level(FDepth, [&] { TooDeep(Word); });
    TFormObject Object;
    Object.Offset = Word.Offset;
    Object.Inherited = Word.IsWord("inherited");
    Object.Inline = Word.IsWord("inline");

    // "object Name: TClass"; an unnamed object is "object TClass" or
    // "object : TClass".
    if (Peek().IsSymbol(':')) {
        Next();
        Object.ClassName = ExpectName("a class name").Text;
    } else if (TToken First = ExpectName("an object name or a class name"); Peek().IsSymbol(':')) {
        Next();
        Object.Name = std::move(First.Text);
        Object.ClassName = ExpectName("a class name").Text;
    } else {
        // "object Button1 TButton" lacks its colon; "object TLabel end" is
        // an unnamed object on one line.
        if (Peek().Kind == TTokenKind::Name && Peek().Line == First.Line && !Peek().IsWord("end"))
            FLexer.Fail(Peek(), "':'");
        Object.ClassName = std::move(First.Text);
    }
    if (Peek().IsSymbol('[')) {
        // Copied before the brackets are consumed: Peek(1) is the number behind '[', and a range
        // error has to point at it. For example, 2147483648 is one too many for 32 bits and fails.
        TToken At = Peek(1);
        std::int64_t Position = ParseBracketedInteger("a child position");
        if (Position < INT32_MIN || Position > INT32_MAX)
            FLexer.Fail(At, "a child position of at most 32 bits");
        Object.ChildPos = Position;
    }

    // Properties must come before children. A property after a child ends both loops and fails
    // below, which is why the message drops "a property" once a child has been read.
    while (StartsProperty())
        Object.Properties.push_back(ParseProperty());
    while (StartsObject())
        Object.Children.push_back(ParseObject());
    TToken End = Next();
    if (!End.IsWord("end"))
        FLexer.Fail(End, Object.Children.empty() ? "a property, 'object' or 'end'" : "'object' or 'end'");
    return Object;
}

TFormProperty TTextParser::ParseProperty()
{
    TFormProperty Property;
    TToken Name = Next();
    Property.Offset = Name.Offset;
    Property.Name = std::move(Name.Text);
    Expect('=');
    Property.Value = ParseValue();
    return Property;
}

std::int64_t TTextParser::ParseBracketedInteger(std::string_view What)
{
    Expect('[');
    TToken Number = Next();
    if (Number.Kind != TTokenKind::Integer)
        FLexer.Fail(Number, What);
    Expect(']');
    return Number.Integer;
}

// Dispatches on one token; scalars are finished with it, while '[', '(' and '<' hand over with the
// opening symbol already consumed. Other symbols, an End and an Invalid token reach the Fail at
// the bottom.
TFormValue TTextParser::ParseValue()
{
    TToken Token = Next();
    switch (Token.Kind) {
    case TTokenKind::Integer:
        return {Token.Integer};
    case TTokenKind::Float:
        return {Token.Float};
    case TTokenKind::Currency:
        return {TCurrencyValue{Token.Integer}};
    case TTokenKind::String:
        return {std::move(Token.Text)};
    case TTokenKind::Binary:
        return {TBinaryValue{std::move(Token.Bytes)}};
    case TTokenKind::Name:
        // Names known to ReservedIdentValue become the value it returns; only the others are kept
        // as identifiers.
        if (auto Reserved = ReservedIdentValue(Token.Text))
            return *Reserved;
        return {TIdent{std::move(Token.Text)}};
    case TTokenKind::Symbol:
        if (Token.IsSymbol('['))
            return ParseSet();
        if (Token.IsSymbol('('))
            return ParseList(Token);
        if (Token.IsSymbol('<'))
            return ParseCollection(Token);
        break;
    default:
        break;
    }
    FLexer.Fail(Token, "a value");
}

// Needs no nesting level, since elements are plain names. An empty [] is tested first because the
// loop demands a name after '[' and after each comma, so [a,] fails.
TFormValue TTextParser::ParseSet()
{
    TSetValue Set;
    if (Peek().IsSymbol(']')) {
        Next();
        return {std::move(Set)};
    }
    while (true) {
        Set.Names.push_back(ExpectName("a set element").Text);
        TToken Separator = Next();
        if (Separator.IsSymbol(']'))
            break;
        if (!Separator.IsSymbol(','))
            FLexer.Fail(Separator, "',' or ']'");
    }
    return {std::move(Set)};
}

// Items are separated by blanks, not commas: ('a' 'b') has two, while ('a' + 'b') has one, because
// the lexer has already joined it.
TFormValue TTextParser::ParseList(const TToken& Open)
{
    TNestingLevel Level(FDepth, [&] { TooDeep(Open); });
    TListValue List;
    while (!Peek().IsSymbol(')')) {
        // Without this test, running out of text would be reported by ParseValue as a missing
        // value, with no hint of the missing ')'.
        if (Peek().Kind == TTokenKind::End)
            FLexer.Fail(Peek(), "a list item or ')'");
        List.Items.push_back(ParseValue());
    }
    Next();
    return {std::move(List)};
}

// Each element is "item", an optional order in brackets, properties and its own "end"; <> gives an
// empty collection. StartsProperty stops at "end" unless a '=' follows it.
TFormValue TTextParser::ParseCollection(const TToken& Open)
{
    TNestingLevel Level(FDepth, [&] { TooDeep(Open); });
    TCollectionValue Collection;
    while (true) {
        TToken Token = Next();
        if (Token.IsSymbol('>'))
            break;
        if (!Token.IsWord("item"))
            FLexer.Fail(Token, "'item' or '>'");
        TCollectionItem Item;
        if (Peek().IsSymbol('['))
            Item.Order = ParseBracketedInteger("an item order");
        while (StartsProperty())
            Item.Properties.push_back(ParseProperty());
        TToken End = Next();
        if (!End.IsWord("end"))
            FLexer.Fail(End, "a property or 'end'");
        Collection.Items.push_back(std::move(Item));
    }
    return {std::move(Collection)};
}

} // namespace

TFormObject ParseFormText(std::string_view Text, std::string_view FileName)
{
    return TTextParser(Text, FileName).ParseForm();
}

} // namespace Framework

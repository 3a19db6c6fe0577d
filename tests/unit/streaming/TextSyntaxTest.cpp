/*
 * Pins down the text syntax of forms: what the parser accepts, where and how it reports errors,
 * and the exact layout the writer produces. Value cases go through ParseValue, which wraps each in
 * a one-property form, while header and error cases hand whole forms to ParseFormText. The writer
 * test runs the other way, from a tree built in memory to one expected string. The tables are
 * meant to grow by adding rows, since each loop labels its failures with the input text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/streaming/FormStream.h"

using namespace Framework;

using ::testing::HasSubstr;

namespace {

// Parses one value by making it the only property of a small form. The closing "end" stands on its
// own line, so even the value "end" is followed by a separate word that closes the object.
TFormValue ParseValue(const std::string& Value)
{
    TFormObject Form = ParseFormText("object Form1: TForm1\n  P = " + Value + "\nend\n", "value.form");
    // A value that ended too early could leave its remainder to be read as another property, which
    // this count reveals. An ASSERT cannot be used in a function that returns a value, so at()
    // below guards the empty case by throwing.
    EXPECT_EQ(Form.Properties.size(), 1u);
    return Form.Properties.at(0).Value;
}

// As the expected value is compared after parsing, the literal must have the precision of the
// suffix: 0.1f for "0.1s", 0.1 for "0.1d" and 0.01L for a number without one.
TFormValue Float(long double Value, TFloatKind Kind = TFloatKind::Extended) { return {TFloatValue{Kind, Value}}; }

TEST(ParseFormText, Values)
{
    // Hexadecimal integers cover the full 64-bit pattern, so sixteen F digits give -1. Currency is
    // held in ten-thousandths: 12.3456c becomes 123456 and 3c becomes 30000. Character codes are
    // Unicode and end up as UTF-8, so #8364 becomes the three bytes E2 82 AC. Words such as TRUE,
    // Nil and ITEM match in any case, and "end" is an ordinary identifier where a value or a
    // property name stands.
    const struct {
        const char* Text;
        TFormValue Value;
    } Cases[] = {
        {"-11", {std::int64_t{-11}}},
        {"$FF", {std::int64_t{255}}},
        {"-$10", {std::int64_t{-16}}},
        {"$FFFFFFFFFFFFFFFF", {std::int64_t{-1}}},
        {"-9223372036854775808", {INT64_MIN}},
        {"'it''s'", {std::string("it's")}},
        {"''", {std::string()}},
        {"'a'#13#10'b'", {std::string("a\r\nb")}},
        {"#$41#66", {std::string("AB")}},
        {"#8364", {std::string("\xE2\x82\xAC")}},
        {"'Gr\xC3\xBC\xC3\x9F" "e'", {std::string("Gr\xC3\xBC\xC3\x9F" "e")}},
        {"'first ' +\n    'second' +\r\n    #33", {std::string("first second!")}},
        {"TRUE", {true}},
        {"false", {false}},
        {"Nil", {TNilValue{}}},
        {"clRed", {TIdent{"clRed"}}},
        {"Frame1.Edit1", {TIdent{"Frame1.Edit1"}}},
        {"end", {TIdent{"end"}}},
        {"1.5", Float(1.5)},
        {"-0.0", Float(-0.0L)},
        {"2E3", Float(2000)},
        {"1e-2", Float(0.01L)},
        {"0.1s", Float(0.1f, TFloatKind::Single)},
        {"7S", Float(7, TFloatKind::Single)},
        {"0.1d", Float(0.1, TFloatKind::Date)},
        {"45291.75D", Float(45291.75, TFloatKind::Date)},
        {"3c", {TCurrencyValue{30000}}},
        {"-0.5C", {TCurrencyValue{-5000}}},
        {"12.3456c", {TCurrencyValue{123456}}},
        {"[]", {TSetValue{}}},
        {"[ fsBold ,fsItalic]", {TSetValue{{"fsBold", "fsItalic"}}}},
        {"{}", {TBinaryValue{}}},
        {"{ 0a1B\n   FF }", {TBinaryValue{{0x0A, 0x1B, 0xFF}}}},
        {"()", {TListValue{}}},
        {"( 1 'a' (x) )", {TListValue{{TFormValue{std::int64_t{1}}, TFormValue{std::string("a")}, TFormValue{TListValue{{TFormValue{TIdent{"x"}}}}}}}}},
        {"<>", {TCollectionValue{}}},
        {"<\n item\n  end = 1\n end\n ITEM [-2] end>",
         {TCollectionValue{{TCollectionItem{std::nullopt, {{"end", {std::int64_t{1}}}}}, TCollectionItem{-2, {}}}}}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(ParseValue(Case.Text), Case.Value);
    }
}

TEST(ParseFormText, ObjectHeaders)
{
    // One input combines a leading UTF-8 byte order mark, CRLF line ends, keywords in mixed case
    // and no line break after the last "end". A header may leave out the name and keep the colon,
    // as in "object : TTimer", or leave out both, as in "object TLabel".
    TFormObject Form = ParseFormText("\xEF\xBB\xBFinherited Form2: TForm2\r\n"
                                     "  object : TTimer\r\n"
                                     "  end\r\n"
                                     "  INLINE Frame1: TFrame1 [3]\r\n"
                                     "    object TLabel end\r\n"
                                     "  End\r\n"
                                     "end",
                                     "headers.form");
    EXPECT_TRUE(Form.Inherited);
    EXPECT_EQ(Form.Name, "Form2");
    // The checks below index both children, so a wrong count has to stop the test here.
    ASSERT_EQ(Form.Children.size(), 2u);
    EXPECT_EQ(Form.Children[0].Name, "");
    EXPECT_EQ(Form.Children[0].ClassName, "TTimer");
    EXPECT_TRUE(Form.Children[1].Inline);
    EXPECT_EQ(Form.Children[1].ChildPos, 3);
    EXPECT_EQ(Form.Children[1].Children.at(0).ClassName, "TLabel");
    // Offset counts bytes from the start of the input, including the three of the byte order mark,
    // and points at the keyword of the header. Here that is 3 + 25 + 19 + 7 + 2 = 56, the position
    // of INLINE.
    EXPECT_EQ(Form.Children[1].Offset, std::string_view("\xEF\xBB\xBFinherited Form2: TForm2\r\n  object : TTimer\r\n  end\r\n  ").size());
}

TEST(ParseFormText, SyntaxErrorsNameLineColumnAndWhatWasExpected)
{
    // The object itself takes one nesting level, so with a limit of 64 the last of the 64 opening
    // parentheses is level 65 and the first one refused. The first stands in column 7, which puts
    // the last in column 7 + 64 - 1 = 70.
    const std::string Deep = "object A: TA\n  P = " + std::string(MaxFormNesting, '(') + std::string(MaxFormNesting, ')') + "\nend";
    // Columns count characters and not bytes: in the case with \xC3\xA9 the '@' is in column 11,
    // though it is the twelfth byte of its line. A malformed token is reported at the character
    // that breaks it, as column 9 for 12abc, but a well-formed number outside its range is
    // reported at its start, column 7. The code 1114112 is one above the last Unicode code point.
    // Text is a std::string because Deep is put together at run time.
    const struct {
        std::string Text;
        int Line;
        int Column;
        const char* Says;
    } Cases[] = {
        {"", 1, 1, "expected 'object', 'inherited' or 'inline', found end of file"},
        {"form A: TA\nend", 1, 1, "found identifier 'form'"},
        {"object A: TA\n  Left 192\nend", 2, 8, "expected '=', found number 192"},
        {"object A TA\nend", 1, 10, "expected ':', found identifier 'TA'"},
        {"object A: TA\n  Visible\nend", 3, 1, "expected '=', found identifier 'end'"},
        {"object A: TA\n  X = <item Y = 1 object B: TB end end>\nend", 2, 19, "expected a property or 'end', found identifier 'object'"},
        {"object A: 5\nend", 1, 11, "expected a class name, found number 5"},
        {"object A: TA [x]\nend", 1, 15, "expected a child position"},
        {"object A: TA [4294967296]\nend", 1, 15, "a child position of at most 32 bits"},
        {"object A: TA\n  X = 1\n", 3, 1, "expected a property, 'object' or 'end', found end of file"},
        {"object A: TA\n  object B: TB\n  end\n  X = 1\nend", 4, 3, "expected 'object' or 'end', found identifier 'X'"},
        {"object A: TA\nend\nend", 3, 1, "expected end of file"},
        {"object A: TA\n  C = 'abc\nend", 2, 11, "expected a closing quote, found end of line"},
        {"object A: TA\n  C = 'a' +\n  5\nend", 3, 3, "expected a string after '+', found '5'"},
        {"object A: TA\n  C = #\nend", 2, 8, "expected a character code"},
        {"object A: TA\n  C = #1114112\nend", 2, 7, "expected a character code of a Unicode scalar value, found #1114112"},
        {"object A: TA\n  C = #$D800\nend", 2, 7, "found #$D800"},
        {"object A: TA\n  C = '\xC3('\nend", 2, 8, "expected UTF-8 text"},
        {"object A: TA\n  C = '\xC3\xA9' @\nend", 2, 11, "found '@'"},
        {"object A: TA\n  X = 12abc\nend", 2, 9, "expected the end of the number, found 'a'"},
        {"object A: TA\n  X = 1.\nend", 2, 8, "expected the end of the number, found '.'"},
        {"object A: TA\n  X = -\nend", 2, 8, "expected a digit or '$' after '-'"},
        {"object A: TA\n  X = 9223372036854775808\nend", 2, 7, "an integer of at most 64 bits"},
        {"object A: TA\n  X = $10000000000000000\nend", 2, 24, "at most 16 hexadecimal digits"},
        {"object A: TA\n  X = 1.23456c\nend", 2, 7, "a currency with at most 4 decimals"},
        {"object A: TA\n  X = 1e5c\nend", 2, 7, "a currency without an exponent"},
        {"object A: TA\n  X = 1e39s\nend", 2, 7, "within the range of a Single"},
        {"object A: TA\n  X = 1e99999\nend", 2, 7, "within the range of an Extended"},
        {"object A: TA\n  X = [a b]\nend", 2, 10, "expected ',' or ']', found identifier 'b'"},
        {"object A: TA\n  X = [a,]\nend", 2, 10, "expected a set element, found ']'"},
        {"object A: TA\n  X = {0A1}\nend", 2, 11, "expected a second hexadecimal digit, found '}'"},
        {"object A: TA\n  X = {0A\n", 3, 1, "expected a pair of hexadecimal digits or '}', found end of file"},
        {"object A: TA\n  X = (1 2\n", 3, 1, "expected a list item or ')', found end of file"},
        {"object A: TA\n  X = <foo>\nend", 2, 8, "expected 'item' or '>', found identifier 'foo'"},
        {"object A: TA\n  X = <item Y = 1>\nend", 2, 18, "expected a property or 'end', found '>'"},
        {"object A: TA\n  X = =\nend", 2, 7, "expected a value, found '='"},
        {"object A: TA\n  Font. = 1\nend", 2, 8, "expected an identifier after '.'"},
        {Deep, 2, 7 + MaxFormNesting - 1, "expected at most 64 nested objects, lists and collections, found '('"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        try {
            // The result is dropped, since a normal return is itself the failure. ADD_FAILURE does
            // not leave the test, so the remaining cases still run; an exception of another type
            // would end the loop.
            ParseFormText(Case.Text, "bad.form");
            ADD_FAILURE() << "parsed without an error";
        } catch (const EParserError& Error) {
            EXPECT_EQ(Error.Line(), Case.Line) << Error.Message();
            EXPECT_EQ(Error.Column(), Case.Column) << Error.Message();
            // Says may be just a part of the message, which lets a case name only the half that
            // matters to it, such as "found '@'".
            EXPECT_THAT(Error.Message(), HasSubstr(Case.Says));
            // The position must also appear in the message text, as in "bad.form:2:8: error:
            // expected ", and not only in Line() and Column().
            EXPECT_THAT(Error.Message(), ::testing::StartsWith("bad.form:" + std::to_string(Case.Line) + ":"
                                                                + std::to_string(Case.Column) + ": error: expected "));
        }
    }
}

TEST(WriteFormText, LayoutOfNestedValues)
{
    TFormObject Form;
    Form.ClassName = "TForm1";
    Form.Name = "Form1";
    // An item without an index is written as plain "item", and one with an index as "item [5]".
    TCollectionItem First{std::nullopt, {{"Width", {std::int64_t{64}}}}};
    TCollectionItem Second{5, {{"Lines", {TListValue{{TFormValue{std::string("x")}}}}}}};
    // 33 bytes are one more than the 32 that fill a line, so the last byte wraps. The tab and the
    // euro sign have to leave the quotes as #9 and #8364, and quotes inside the text are doubled.
    // The Extended 100 is written as 100.0, as 100 would read back as an integer, while the suffix
    // of 2d is enough to mark a Date. The currency -15 stands for -0.0015.
    Form.Properties = {
        {"Data", {TBinaryValue{std::vector<std::uint8_t>(33, 0xAB)}}},
        {"Columns", {TCollectionValue{{First, Second}}}},
        {"Nested", {TListValue{{TFormValue{TListValue{{TFormValue{std::int64_t{1}}}}}, TFormValue{TListValue{}}}}}},
        {"Text", {std::string("Tab\there \xE2\x82\xAC 'q'")}},
        {"Sizes", {TListValue{{Float(100), Float(0.1f, TFloatKind::Single), Float(2, TFloatKind::Date), TFormValue{TCurrencyValue{-15}}}}}},
    };
    TFormObject Child;
    Child.ClassName = "TTimer";
    // Position 0 is a real position and is written as [0]; the form itself sets none and gets no
    // brackets.
    Child.ChildPos = 0;
    Form.Children = {Child};
    // Closing brackets follow the last element on its line, empty lists stay on one line, and
    // child objects come after the properties, the order the parser insists on.
    EXPECT_EQ(WriteFormText(Form),
              "object Form1: TForm1\n"
              "  Data = {\n"
              "    ABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABAB\n"
              "    AB}\n"
              "  Columns = <\n"
              "    item\n"
              "      Width = 64\n"
              "    end\n"
              "    item [5]\n"
              "      Lines = (\n"
              "        'x')\n"
              "    end>\n"
              "  Nested = (\n"
              "    (\n"
              "      1)\n"
              "    ())\n"
              "  Text = 'Tab'#9'here '#8364' ''q'''\n"
              "  Sizes = (\n"
              "    100.0\n"
              "    0.1s\n"
              "    2d\n"
              "    -0.0015c)\n"
              "  object TTimer [0]\n"
              "  end\n"
              "end\n");
}

} // namespace

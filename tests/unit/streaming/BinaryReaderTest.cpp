/*
 * Feeds hand-written bytes to ReadFormBinary and checks the form tree that comes out. A stream is
 * laid out through TStreamBytes in reading order: signature, optional prefix, class name, object
 * name, properties, a zero, child objects, a zero. One large sample is compared as a whole through
 * WriteFormText, and the same bytes serve again to check offsets. The other tests build small
 * streams and look at single fields of the resulting TFormObject.
 */
#include <gtest/gtest.h>

#include "StreamBytes.h"
#include "framework/streaming/FormStream.h"

using namespace Framework;

namespace {

// Every tag a foreign writer may use for ordinary properties, in one form.
TStreamBytes HandMadeStream()
{
    TStreamBytes S;
    S.Signature().Short("TForm1").Short("Form1");
    S.Property("Small", 2).Raw({0xFB});
    // Tags 2, 3 and 4 hold signed integers of 1, 2 and 4 bytes, low byte first: 0xFED4 is 65236,
    // and 65236 - 65536 = -300.
    S.Property("Medium", 3).U16(0xFED4);
    S.Property("Large", 4).U32(100000);
    S.Property("Caption", 6).Short("It's");
    S.Property("Price", 6).Short("5\x80");
    S.Property("Hint", 12).U32(4).Text("caf\xE9");
    // The length counts UTF-8 bytes, not characters: 2 + 2 + 2 + 1 = 7. The literal is split
    // because the "e" would otherwise count as another hex digit of \x9F.
    S.Property("Title", 20).U32(7).Text("Gr\xC3\xBC\xC3\x9F" "e");
    // The length counts 16-bit units, so the surrogate pair takes two of the four: 0x10000 + (0x3D
    // << 10) + 0x200 = 128512.
    S.Property("Wide", 18).U32(4).U16('A').U16(0x20AC).U16(0xD83D).U16(0xDE00);
    S.Property("Color", 7).Short("clRed");
    S.Property("Visible", 8);
    S.Property("Enabled", 9);
    S.Property("Font.Style", 11).Short("fsBold").Short("fsItalic").Raw({0});
    // List items are a tag and a payload without a name: 6 starts the string, 2 and 1 are the
    // integer 1, and 0 ends the list.
    S.Property("Lines.Strings", 1).Raw({6}).Short("a").Raw({2, 1, 0});
    S.Raw({0});
    S.Short("TButton").Short("Button1");
    S.Property("Left", 2).Raw({8});
    // One zero ends Button1's properties and one its empty child list; the zero after these ends
    // the form's own children.
    S.Raw({0, 0});
    S.Raw({0});
    return S;
}

TEST(ReadFormBinary, HandMadeStreamReadsAsText)
{
    EXPECT_EQ(WriteFormText(ReadFormBinary(HandMadeStream())),
              "object Form1: TForm1\n"
              "  Small = -5\n"
              "  Medium = -300\n"
              "  Large = 100000\n"
              "  Caption = 'It''s'\n"
              "  Price = '5'#8364\n"
              "  Hint = 'caf'#233\n"
              "  Title = 'Gr'#252#223'e'\n"
              "  Wide = 'A'#8364#128512\n"
              "  Color = clRed\n"
              "  Visible = False\n"
              "  Enabled = True\n"
              "  Font.Style = [fsBold, fsItalic]\n"
              "  Lines.Strings = (\n"
              "    'a'\n"
              "    1)\n"
              "  object Button1: TButton\n"
              "    Left = 8\n"
              "  end\n"
              "end\n");
}

TEST(ReadFormBinary, EightBitTextIsWindows1252)
{
    const struct {
        int Byte;
        const char* Utf8;
    } Cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xE2\x82\xAC"}, // euro sign
        {0x81, "\xC2\x81"},     // unassigned: the C1 control of that number
        {0x8A, "\xC5\xA0"},
        {0x9D, "\xC2\x9D"},
        {0x9F, "\xC5\xB8"},
        {0xA0, "\xC2\xA0"},
        {0xE9, "\xC3\xA9"},
        {0xFF, "\xC3\xBF"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Byte);
        // The two tags differ in the width of the length, one byte or four, so the same text byte
        // must decode alike under both.
        for (int Tag : {6, 12}) {
            TStreamBytes S;
            S.Signature().Short("TA").Short("").Property("P", Tag);
            if (Tag == 6)
                S.Raw({1, Case.Byte});
            else
                S.U32(1).Raw({Case.Byte});
            S.Raw({0, 0});
            EXPECT_EQ(ReadFormBinary(S).Properties.at(0).Value, TFormValue{std::string(Case.Utf8)});
        }
    }
}

TEST(ReadFormBinary, OffsetsPointAtWhereObjectsAndPropertiesStart)
{
    TStreamBytes S = HandMadeStream();
    TFormObject Form = ReadFormBinary(S);
    EXPECT_EQ(Form.Offset, 4u);
    // The names "TForm1" and "Form1" take 7 and 6 bytes with their length bytes, so the first
    // property is at 17. The second is 8 further on: 6 for "Small", 1 for its tag and 1 for its
    // value.
    EXPECT_EQ(Form.Properties[0].Offset, 4u + 7 + 6);
    EXPECT_EQ(Form.Properties[1].Offset, 4u + 7 + 6 + 6 + 2);
    const TFormObject& Button = Form.Children.at(0);
    EXPECT_EQ(S.Bytes()[Button.Offset], 7); // the length of "TButton"
    EXPECT_EQ(S.Bytes()[Button.Properties[0].Offset], 4); // the length of "Left"
}

TEST(ReadFormBinary, PrefixCarriesFlagsAndChildPosition)
{
    struct TCase {
        std::vector<int> Prefix;
        bool Inherited;
        bool Inline;
        std::optional<std::int64_t> ChildPos;
    };
    // The low bits added to 0xF0 are flags: 1 inherited, 2 child position, 4 inline. With the 2
    // set, a tagged integer follows, so 0xF3, 3, 0x00, 0x01 is an inherited object at the Int16
    // position 256.
    const TCase Cases[] = {
        {{0xF0}, false, false, std::nullopt},
        {{0xF1}, true, false, std::nullopt},
        {{0xF4}, false, true, std::nullopt},
        {{0xF2, 2, 0xFF}, false, false, -1},
        {{0xF3, 3, 0x00, 0x01}, true, false, 256},
        {{0xF6, 4, 0x00, 0x00, 0x00, 0x80}, false, true, INT32_MIN},
    };
    for (const TCase& Case : Cases) {
        TStreamBytes S;
        S.Signature();
        for (int Byte : Case.Prefix)
            S.Raw({Byte});
        S.Short("TFrame1").Short("Frame1").Raw({0, 0});
        TFormObject Form = ReadFormBinary(S);
        SCOPED_TRACE(Case.Prefix[0]);
        EXPECT_EQ(Form.Inherited, Case.Inherited);
        EXPECT_EQ(Form.Inline, Case.Inline);
        EXPECT_EQ(Form.ChildPos, Case.ChildPos);
        // The class name follows the prefix directly, so it comes out right only if the reader
        // took exactly the bytes of the child position.
        EXPECT_EQ(Form.ClassName, "TFrame1");
    }
}

// The three words match in any letter case and become typed values; the dotted name stays a
// TIdent.
TEST(ReadFormBinary, IdentifiersTrueFalseAndNilAreTheirValues)
{
    TStreamBytes S;
    S.Signature().Short("TForm1").Short("");
    S.Property("A", 7).Short("TRUE");
    S.Property("B", 7).Short("false");
    S.Property("C", 7).Short("Nil");
    S.Property("D", 7).Short("Frame1.Edit1");
    S.Raw({0, 0});
    TFormObject Form = ReadFormBinary(S);
    EXPECT_EQ(Form.Properties[0].Value, TFormValue{true});
    EXPECT_EQ(Form.Properties[1].Value, TFormValue{false});
    EXPECT_EQ(Form.Properties[2].Value, TFormValue{TNilValue{}});
    EXPECT_EQ(Form.Properties[3].Value, TFormValue{TIdent{"Frame1.Edit1"}});
}

TEST(ReadFormBinary, CollectionItemsWithAndWithoutOrder)
{
    TStreamBytes S;
    S.Signature().Short("TForm1").Short("Form1");
    S.Property("Columns", 14);
    // An item is an optional order, the list tag 1, its properties and a zero. This one has no
    // order; 50 is the value of Width.
    S.Raw({1}).Property("Width", 2).Raw({50, 0});
    S.Raw({3}).U16(300).Raw({1}).Raw({0});
    // Tag 19 is an Int64 with the low half first, so 0 then 1 gives 1 << 32, an order too large
    // for 32 bits.
    S.Raw({19}).U32(0).U32(1).Raw({1}).Raw({0});
    S.Raw({0});
    S.Raw({0, 0});
    TFormObject Form = ReadFormBinary(S);
    const auto& Items = Form.Properties.at(0).Value.As<TCollectionValue>().Items;
    ASSERT_EQ(Items.size(), 3u);
    EXPECT_EQ(Items[0].Order, std::nullopt);
    EXPECT_EQ(Items[0].Properties.at(0).Value, TFormValue{std::int64_t{50}});
    EXPECT_EQ(Items[1].Order, 300);
    EXPECT_EQ(Items[2].Order, std::int64_t{1} << 32);
}

} // namespace

/*
 * Checks that the binary and the text encoding of a form both keep its whole tree. Small helpers
 * wrap plain C++ values as TFormValue, FormWith places one value in a minimal form, and
 * ExpectRoundTrips sends a form through both encodings and back. One test starts from the text of
 * an existing form file instead, so there the text itself is the reference and not a tree built in
 * memory.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Unit1Form.h"
#include "framework/streaming/FormStream.h"

using namespace Framework;

namespace {

// The std::int64_t parameter fixes the integer type, so the cases can pass plain literals such as
// 0.
TFormValue Int(std::int64_t Value) { return {Value}; }
TFormValue Text(std::string Value) { return {std::move(Value)}; }
// The literal a caller passes decides the rounding. Float(0.1f, TFloatKind::Single) holds the
// float nearest 0.1, which a Single can give back exactly, while 0.1L would lose bits on the way
// and compare unequal.
TFormValue Float(long double Value, TFloatKind Kind = TFloatKind::Extended) { return {TFloatValue{Kind, Value}}; }
TFormProperty Prop(std::string Name, TFormValue Value) { return {std::move(Name), std::move(Value)}; }

// The form has no children and just one property, so a failing comparison points at the value
// under test.
TFormObject FormWith(TFormValue Value)
{
    TFormObject Form;
    Form.ClassName = "TForm1";
    Form.Name = "Form1";
    Form.Properties.push_back(Prop("Value", std::move(Value)));
    return Form;
}

// Each tree must come back equal through either encoding, and each
// encoding must come back byte for byte through the other one.
void ExpectRoundTrips(const TFormObject& Form)
{
    std::vector<std::uint8_t> Binary = WriteFormBinary(Form);
    std::string Text = WriteFormText(Form);
    // Any failure below also prints the text encoding, which shows the tree in readable form.
    SCOPED_TRACE(Text);
    EXPECT_EQ(ReadFormBinary(Binary), Form);
    // Parsed objects carry their source Offset and the trees built here do not set it, so this
    // holds for child objects only while == on TFormObject leaves Offset out.
    EXPECT_EQ(ParseFormText(Text, "test.form"), Form);
    // Comparing bytes after the full detour catches what a comparison of trees can hide: in C++
    // -0.0 == 0.0 is true, yet their encodings differ.
    EXPECT_EQ(WriteFormBinary(ParseFormText(WriteFormText(ReadFormBinary(Binary)), "test.form")), Binary);
    EXPECT_EQ(WriteFormText(ReadFormBinary(WriteFormBinary(ParseFormText(Text, "test.form")))), Text);
}

TEST(FormRoundTrip, MainFormTextCompilesAndComesBack)
{
    const std::string Text = Unit1Text();
    const std::vector<std::uint8_t> Binary = WriteFormBinary(ParseFormText(Text, "Unit1.form"));
    // This has to be an ASSERT, because the next line reads four bytes and a shorter vector would
    // be read past its end.
    ASSERT_GE(Binary.size(), 4u);
    EXPECT_EQ(std::string(Binary.begin(), Binary.begin() + 4), "TPF0");
    // The form file must already be in the exact layout WriteFormText produces. Other spacing or
    // line endings in it fail here even if it parses to the same tree.
    EXPECT_EQ(WriteFormText(ReadFormBinary(Binary)), Text);
    EXPECT_EQ(WriteFormBinary(ParseFormText(WriteFormText(ReadFormBinary(Binary)), "Unit1.form")), Binary);
}

TEST(FormRoundTrip, EveryValueKind)
{
    // 255 is the largest length a one-byte length prefix can hold and 256 the first that needs a
    // wider one.
    const std::string Long255(255, 'x');
    const std::string Long256(256, 'x');
    const auto LD = std::numeric_limits<long double>();
    // Integer cases sit on both sides of each width, such as 127 and 128. The sums start from
    // std::int64_t so that INT32_MAX + 1 does not overflow an int. The string with a NUL passes
    // its length, since construction from a plain literal would stop at the NUL. Literals such as
    // "\x9F" "e" are split because e is a hexadecimal digit and would join the escape. 1e4000L
    // needs a long double with a wider range than double.
    const struct {
        const char* Name;
        TFormValue Value;
    } Cases[] = {
        {"zero", Int(0)},
        {"Int8 edges", {TListValue{{Int(-128), Int(127)}}}},
        {"Int16 edges", {TListValue{{Int(128), Int(-129), Int(32767), Int(-32768)}}}},
        {"Int32 edges", {TListValue{{Int(32768), Int(-32769), Int(INT32_MAX), Int(INT32_MIN)}}}},
        {"Int64 edges", {TListValue{{Int(std::int64_t{INT32_MAX} + 1), Int(std::int64_t{INT32_MIN} - 1), Int(INT64_MAX), Int(INT64_MIN)}}}},
        {"booleans", {TListValue{{TFormValue{true}, TFormValue{false}}}}},
        {"empty string", Text("")},
        {"quote", Text("it's '' here")},
        {"255 bytes", Text(Long255)},
        {"256 bytes", Text(Long256)},
        {"line breaks and tab", Text("a\r\nb\tc\n")},
        {"only control characters", Text("\r\n")},
        {"NUL inside", Text(std::string("a\0b", 3))},
        {"hash and plus", Text("#13 + '")},
        {"accents", Text("Gr\xC3\xBC\xC3\x9F" "e")},
        {"beyond the BMP", Text("\xF0\x9F\x98\x80!")},
        {"DEL and C1", Text("\x7F\xC2\x80")},
        {"identifier", {TIdent{"clBtnFace"}}},
        {"dotted identifier", {TIdent{"Frame1.Edit1"}}},
        {"non-ASCII identifier", {TIdent{"Gr\xC3\xB6\xC3\x9F" "e"}}},
        {"nil", {TNilValue{}}},
        {"Extended tenth", Float(0.1L)},
        {"Extended whole", Float(100)},
        {"Extended negative zero", Float(-0.0L)},
        {"Extended huge", Float(1e4000L)},
        {"Extended largest", Float(LD.max())},
        {"Extended smallest normal", Float(-LD.min())},
        {"Extended subnormal", Float(LD.denorm_min() * 12345)},
        {"Extended full mantissa", Float(1.0L + LD.epsilon())},
        {"Single tenth", Float(0.1f, TFloatKind::Single)},
        {"Single whole", Float(3, TFloatKind::Single)},
        {"Single largest", Float(std::numeric_limits<float>::max(), TFloatKind::Single)},
        {"Single subnormal", Float(-std::numeric_limits<float>::denorm_min(), TFloatKind::Single)},
        {"Date", Float(45291.75, TFloatKind::Date)},
        {"Date tenth", Float(0.1, TFloatKind::Date)},
        {"Date subnormal", Float(std::numeric_limits<double>::denorm_min(), TFloatKind::Date)},
        {"Currency zero", {TCurrencyValue{0}}},
        {"Currency cents", {TCurrencyValue{-12345678}}},
        {"Currency smallest step", {TCurrencyValue{1}}},
        {"Currency extremes", {TListValue{{TFormValue{TCurrencyValue{INT64_MIN}}, TFormValue{TCurrencyValue{INT64_MAX}}}}}},
        {"empty set", {TSetValue{}}},
        {"set", {TSetValue{{"fsBold", "fsItalic", "fsUnderline"}}}},
        {"empty binary", {TBinaryValue{}}},
        {"binary over several lines", {TBinaryValue{std::vector<std::uint8_t>(100, 0xA5)}}},
        {"empty list", {TListValue{}}},
        {"nested lists", {TListValue{{TFormValue{TListValue{{Text("a"), TFormValue{TListValue{}}}}}, Int(1)}}}},
        {"empty collection", {TCollectionValue{}}},
        {"collection",
         {TCollectionValue{{TCollectionItem{std::nullopt, {Prop("Width", Int(64)), Prop("Caption", Text("Name"))}},
                            TCollectionItem{-3, {}},
                            TCollectionItem{std::int64_t{1} << 40, {Prop("end", Int(1)), Prop("item", Int(2))}}}}}},
        {"everything nested",
         {TListValue{{TFormValue{TCollectionValue{{TCollectionItem{
                          7, {Prop("Data", {TBinaryValue{{1, 2, 3}}}),
                              Prop("Sub", {TCollectionValue{{TCollectionItem{std::nullopt, {Prop("Set", {TSetValue{{"a"}}})}}}}}),
                              Prop("List", {TListValue{{Float(2.5, TFloatKind::Single), TFormValue{TNilValue{}}}}})}}}}},
                      TFormValue{TBinaryValue{{0xFF}}}}}}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        ExpectRoundTrips(FormWith(Case.Value));
    }
}

TEST(FormRoundTrip, ObjectHeaders)
{
    TFormObject Form;
    Form.ClassName = "TForm2";
    Form.Name = "Form2";
    Form.Inherited = true;
    TFormObject Frame;
    Frame.ClassName = "TFrame1";
    Frame.Name = "Frame1";
    Frame.Inline = true;
    // Inline and ChildPos are set together, so the header has to carry both at once.
    Frame.ChildPos = 2;
    TFormObject Unnamed;
    Unnamed.ClassName = "TTimer";
    // The position is negative and too large for 16 bits, and the object has no name, so its
    // header has only a class and a position.
    Unnamed.ChildPos = -100000;
    TFormObject Keywords; // names the syntax also uses as words
    Keywords.ClassName = "end";
    Keywords.Name = "object";
    // This gives lines such as "end = end". The parser has to take a word followed by '=' as a
    // property name, not as the end of the object or the start of a child.
    Keywords.Properties = {Prop("object", Int(1)), Prop("end", {TIdent{"end"}}), Prop("inherited", Text(""))};
    Frame.Children = {Unnamed, Keywords};
    // The braces copy Frame with its children, so it must be complete by now; later changes to it
    // would not reach Form.
    Form.Children = {Frame};
    ExpectRoundTrips(Form);
}

} // namespace

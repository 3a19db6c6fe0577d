/*
 * Checks the exact bytes WriteFormBinary produces and the trees it refuses. The layout tests wrap
 * one value in a minimal form, write it and cut the fixed head and tail away, so that a table row
 * holds only the value's tag and payload. Object prefixes are compared as whole streams built with
 * TStreamBytes. The refusal test expects an EWriteError that names the offending object or
 * property, and for most rows the same refusal from WriteFormText.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "StreamBytes.h"
#include "framework/streaming/FormStream.h"

using namespace Framework;

using ::testing::HasSubstr;

namespace {

// The object name stays empty, which is why messages about this form call it ": TA" and why the
// head that ValueBytes cuts off has a fixed size.
TFormObject FormWith(TFormValue Value)
{
    TFormObject Form;
    Form.ClassName = "TA";
    Form.Properties.push_back({"P", std::move(Value)});
    return Form;
}

// The value's bytes as written for the property "P" of an unnamed TA.
std::vector<std::uint8_t> ValueBytes(const TFormValue& Value)
{
    std::vector<std::uint8_t> Bytes = WriteFormBinary(FormWith(Value));
    const std::size_t Head = 4 + 3 + 1 + 2; // signature, "TA", "", "P"
    EXPECT_GE(Bytes.size(), Head + 2);
    // The last two bytes are the zeros that end the properties and the children. What is left
    // starts with the value's tag, since the head stops after the name "P".
    return {Bytes.begin() + Head, Bytes.end() - 2};
}

TEST(WriteFormBinary, SmallestIntegerTag)
{
    // The rows sit on both sides of each size limit, because the writer must pick the narrowest
    // signed type that holds the value: 127 fits tag 2, 128 needs tag 3 and is written as 0x80, 0.
    // Past 32 bits tag 19 takes eight bytes.
    const struct {
        std::int64_t Value;
        std::vector<std::uint8_t> Bytes;
    } Cases[] = {
        {0, {2, 0}},
        {-1, {2, 0xFF}},
        {127, {2, 0x7F}},
        {-128, {2, 0x80}},
        {128, {3, 0x80, 0}},
        {-129, {3, 0x7F, 0xFF}},
        {32767, {3, 0xFF, 0x7F}},
        {32768, {4, 0, 0x80, 0, 0}},
        {-32769, {4, 0xFF, 0x7F, 0xFF, 0xFF}},
        {INT32_MAX, {4, 0xFF, 0xFF, 0xFF, 0x7F}},
        {INT32_MIN, {4, 0, 0, 0, 0x80}},
        {std::int64_t{INT32_MAX} + 1, {19, 0, 0, 0, 0x80, 0, 0, 0, 0}},
        {std::int64_t{INT32_MIN} - 1, {19, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}},
        {INT64_MIN, {19, 0, 0, 0, 0, 0, 0, 0, 0x80}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Value);
        EXPECT_EQ(ValueBytes({Case.Value}), Case.Bytes);
    }
}

TEST(WriteFormBinary, ValueLayouts)
{
    using B = std::vector<std::uint8_t>;
    // Tag 6 has a one-byte length, so 255 bytes of ASCII still fit and 256 move to tag 20 with the
    // length 0, 1, 0, 0. Text beyond ASCII goes to tag 20 even when short. Identifiers spelling
    // true or nil in any case shrink to the bare tags 9 and 13. In the collection row the second
    // item is 3, 0x2C, 0x01 for the order 300, then 1 and 0 for an empty property list, and the
    // last 0 ends the collection.
    const struct {
        const char* Name;
        TFormValue Value;
        std::vector<std::uint8_t> Bytes;
    } Cases[] = {
        {"7-bit text", {std::string("ab")}, {6, 2, 'a', 'b'}},
        {"text of 255 bytes", {std::string(255, 'x')}, [] { B R{6, 255}; R.insert(R.end(), 255, 'x'); return R; }()},
        {"text of 256 bytes", {std::string(256, 'x')}, [] { B R{20, 0, 1, 0, 0}; R.insert(R.end(), 256, 'x'); return R; }()},
        {"8-bit text", {std::string("\xC3\xA9")}, {20, 2, 0, 0, 0, 0xC3, 0xA9}},
        {"identifier", {TIdent{"clRed"}}, {7, 5, 'c', 'l', 'R', 'e', 'd'}},
        {"identifier True", {TIdent{"true"}}, {9}},
        {"identifier nil", {TIdent{"NIL"}}, {13}},
        {"booleans", {TListValue{{TFormValue{false}, TFormValue{true}}}}, {1, 8, 9, 0}},
        {"set", {TSetValue{{"a", "bc"}}}, {11, 1, 'a', 2, 'b', 'c', 0}},
        {"nil", {TNilValue{}}, {13}},
        {"binary", {TBinaryValue{{0, 0xFF}}}, {10, 2, 0, 0, 0, 0, 0xFF}},
        {"Extended one", {TFloatValue{TFloatKind::Extended, 1}}, {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {"Extended minus two", {TFloatValue{TFloatKind::Extended, -2}}, {5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
        {"Extended smallest subnormal", {TFloatValue{TFloatKind::Extended, std::numeric_limits<long double>::denorm_min()}},
         {5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Extended negative zero", {TFloatValue{TFloatKind::Extended, -0.0L}}, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
        {"Extended largest", {TFloatValue{TFloatKind::Extended, std::numeric_limits<long double>::max()}},
         {5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}},
        {"Single", {TFloatValue{TFloatKind::Single, 1.5}}, {15, 0, 0, 0xC0, 0x3F}},
        {"Date", {TFloatValue{TFloatKind::Date, 2}}, {17, 0, 0, 0, 0, 0, 0, 0, 0x40}},
        {"Currency", {TCurrencyValue{-10000}}, {16, 0xF0, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"collection", {TCollectionValue{{TCollectionItem{std::nullopt, {{"W", {std::int64_t{1}}}}}, TCollectionItem{300, {}}}}},
         {14, 1, 1, 'W', 2, 1, 0, 3, 0x2C, 0x01, 1, 0, 0}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(ValueBytes(Case.Value), Case.Bytes);
    }
}

TEST(WriteFormBinary, PrefixOnlyWhenAFlagIsSet)
{
    TFormObject Form;
    Form.ClassName = "TA";
    EXPECT_EQ(WriteFormBinary(Form), TStreamBytes().Signature().Short("TA").Short("").Raw({0, 0}).Bytes());
    Form.Inline = true;
    Form.ChildPos = 1000;
    // 0xF6 is 0xF0 plus 2 for the child position and 4 for inline. The position takes the
    // narrowest tag like any integer: 1000 is 0x03E8, so tag 3 and then 0xE8, 0x03.
    EXPECT_EQ(WriteFormBinary(Form),
              TStreamBytes().Signature().Raw({0xF6, 3, 0xE8, 0x03}).Short("TA").Short("").Raw({0, 0}).Bytes());
}

TEST(WriteFormBinary, TreesNoStreamCanHoldAreRefused)
{
    auto Named = [](std::string Class, std::string Name) {
        TFormObject Form;
        Form.ClassName = std::move(Class);
        Form.Name = std::move(Name);
        return Form;
    };
    TFormObject Deep = Named("TA", "Top");
    TFormObject* Leaf = &Deep;
    // Top is the first level and the loop adds Level1 to Level64, which makes 65 objects, one more
    // than the limit of 64. Leaf stays valid while the tree grows because each Children vector
    // gets a single push, made before Leaf moves into it.
    for (int I = 1; I < MaxFormNesting + 1; ++I) {
        Leaf->Children.push_back(Named("TA", "Level" + std::to_string(I)));
        Leaf = &Leaf->Children.back();
    }
    TFormObject Both = Named("TFrame1", "Frame1");
    Both.Inherited = Both.Inline = true;
    TFormObject FarChild = Named("TA", "Far");
    // One past INT32_MAX, the smallest positive position that no longer fits the Int32 a prefix
    // can hold.
    FarChild.ChildPos = std::int64_t{1} << 31;

    // Name lengths take one byte, hence the refusal at 256. A class name of 240 bytes is refused
    // earlier because its length byte would be 0xF0, which a reader takes for a prefix. Says is a
    // part of the expected message; nested values are named by their path, such as P[0].Caption.
    const struct {
        const char* Name;
        TFormObject Form;
        const char* Says;
        bool TextRefusesToo = true; // only the binary layout is short of room for long names
    } Cases[] = {
        {"property name of 256 bytes", [&] { auto F = FormWith({std::int64_t{1}}); F.Properties[0].Name = std::string(256, 'N'); return F; }(), "256 bytes", false},
        {"class name that reads as a prefix", Named(std::string(240, 'T'), "Form1"), "object \"Form1\": a class name of 240 bytes", false},
        {"empty class name", Named("", "Form1"), "the class name"},
        {"property name with a space", [&] { auto F = FormWith({std::int64_t{1}}); F.Properties[0].Name = "Font Size"; return F; }(), "property \"Font Size\""},
        {"text that is not UTF-8", FormWith({std::string("\xFF")}), "property \"P\" of object \": TA\": its text is not valid UTF-8"},
        {"empty identifier", FormWith({TIdent{""}}), "the identifier"},
        {"set element with a dash", FormWith({TSetValue{{"a-b"}}}), "the set element"},
        {"NaN", FormWith({TFloatValue{TFloatKind::Extended, std::nanl("")}}), "finite"},
        {"Single overflow", FormWith({TFloatValue{TFloatKind::Single, 1e300}}), "does not fit a Single"},
        {"inherited and inline", Both, "object \"Frame1\": an object is inherited or inline, not both"},
        {"child position past 32 bits", FarChild, "child position"},
        {"objects nested too deep", Deep, "object \"Level64\": it nests"},
        {"text in a collection item", FormWith({TCollectionValue{{TCollectionItem{std::nullopt, {{"Caption", {std::string("\xC0")}}}}}}}),
         "property \"P[0].Caption\""},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Caught by hand rather than with EXPECT_THROW so that the message can be checked; an
        // exception of another type escapes and fails the test.
        try {
            WriteFormBinary(Case.Form);
            ADD_FAILURE() << "written without an error";
        } catch (const EWriteError& Error) {
            EXPECT_THAT(Error.Message(), HasSubstr(Case.Says));
        }
        // Rules about names, text, numbers and nesting belong to the form itself, so the text
        // writer must keep them too.
        if (Case.TextRefusesToo) {
            EXPECT_THROW(WriteFormText(Case.Form), EWriteError);
        }
    }
}

} // namespace

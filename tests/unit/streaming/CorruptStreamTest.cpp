/*
 * Feeds damaged streams to ReadFormBinary and checks that it answers with an EReadError and
 * nothing else. A table of small streams, each with one fault, fixes the byte offset and part of
 * the message; its helpers keep the bytes before the fault constant so that offsets can be worked
 * out by hand. Further tests cover the nesting limit from the allowed side and the full wording of
 * one message. The last two cut the main form at every length and overwrite each of its bytes with
 * a few chosen values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StreamBytes.h"
#include "Unit1Form.h"
#include "framework/streaming/FormStream.h"

using namespace Framework;

using ::testing::HasSubstr;

namespace {

// Offset is the exact position the error must report, counted from the start of the signature;
// Says is a part of its message.
struct TCorruptCase {
    const char* Name;
    TStreamBytes Bytes;
    std::size_t Offset;
    const char* Says;
};

TStreamBytes Header()
{
    TStreamBytes S;
    S.Signature().Short("TForm1").Short("Form1"); // the first property starts at byte 17
    return S;
}

// Value tag of property "A" at byte 19, its payload from byte 20.
TStreamBytes WithValue(int Tag)
{
    // Byte 17 is the name's length, byte 18 the "A" and byte 19 the tag.
    return Header().Property("A", Tag);
}

// Adds the ends of the properties and the children, so that the fault under test, not a missing
// end, is what stops the reader. Cases about running out of bytes leave this out.
TStreamBytes Closed(TStreamBytes S)
{
    return S.Raw({0, 0});
}

TStreamBytes NestedObjects(int Levels)
{
    TStreamBytes S;
    S.Signature();
    // A level takes 5 bytes: 3 for "TA", 1 for the empty name and 1 for the end of its properties.
    // The next object then stands where children are expected, so object N, counted from 0, starts
    // at 4 + 5 * N.
    for (int I = 0; I < Levels; ++I)
        S.Short("TA").Short("").Raw({0});
    for (int I = 0; I < Levels; ++I)
        S.Raw({0});
    return S;
}

// The root object, then Levels lists nested in its property "P"; the first
// list tag is at byte 10.
TStreamBytes NestedLists(int Levels)
{
    TStreamBytes S;
    S.Signature().Short("TA").Short("").Property("P", 1);
    // Starts at 1 because the property's own tag already opened the first list.
    for (int I = 1; I < Levels; ++I)
        S.Raw({1});
    for (int I = 0; I < Levels; ++I)
        S.Raw({0});
    return S.Raw({0, 0});
}

std::vector<TCorruptCase> CorruptCases()
{
    // Offsets follow the kind of fault. A length that is too large is reported at the length
    // itself, byte 20, before any text is read. Bad text is reported where the bad character
    // starts: after the tag at 19 and four length bytes, text begins at 24, so in "a\xC3(" the
    // fault is at 25. A number that is cut short or not finite is reported at its first byte, and
    // a missing end at the end of the stream. The UTF-16 length 0x80000001 doubles to 2 in 32
    // bits, which would match the two bytes present, so the check must not wrap.
    std::vector<TCorruptCase> Cases = {
        {"empty stream", TStreamBytes(), 0, "the signature"},
        {"bad signature", Closed(TStreamBytes().Text("TPF1").Short("TA").Short("")), 0, "the signature \"TPF0\""},
        {"nothing after the signature", TStreamBytes().Signature(), 4, "a class name"},
        {"unknown value tag", Closed(WithValue(0x2A).Raw({0})), 19, "a value tag at byte 19 (object \"Form1\", property \"A\"), found 0x2A"},
        {"tag past the table", Closed(WithValue(21)), 19, "found 0x15"},
        {"Null as a property value", Closed(WithValue(0)), 19, "a value tag"},
        {"short string past the end", WithValue(6).Raw({10}).Text("abc"), 20, "the end of the stream"},
        {"long string with a huge length", WithValue(12).U32(0xFFFFFFFF).Text("abc"), 20, "found 4294967295"},
        {"binary with a huge length", WithValue(10).U32(0xFFFFFFF0).Raw({0, 0}), 20, "the length of binary data"},
        {"UTF-8 string with a huge length", WithValue(20).U32(0x7FFFFFFF), 20, "the length of a UTF-8 string"},
        {"UTF-16 length that only fits as bytes", WithValue(18).U32(4).Text("abcdef"), 20, "found 4"},
        {"UTF-16 length that overflows 32 bits doubled", WithValue(18).U32(0x80000001).Text("ab"), 20, "UTF-16"},
        {"lone high surrogate", Closed(WithValue(18).U32(2).U16(0xD800).U16('A')), 24, "a lone surrogate 0xD800"},
        {"lone low surrogate", Closed(WithValue(18).U32(2).U16('A').U16(0xDC00)), 26, "a lone surrogate 0xDC00"},
        {"invalid UTF-8", Closed(WithValue(20).U32(3).Text("a\xC3(")), 25, "expected UTF-8 text"},
        {"overlong UTF-8", Closed(WithValue(20).U32(2).Text("\xC0\xAF")), 24, "found 0xC0"},
        {"UTF-8 past U+10FFFF", Closed(WithValue(20).U32(8).Text("\xF4\x8F\xBF\xBF\xF4\x90\x80\x80")), 28, "found 0xF4"},
        {"UTF-8 cut inside a character", Closed(WithValue(20).U32(2).Text("a\xE2")), 25, "found 0xE2"},
        {"UTF-8 encoded surrogate", Closed(WithValue(20).U32(3).Text("\xED\xA0\x80")), 24, "found 0xED"},
        {"Int32 cut short", WithValue(4).Raw({1, 2}), 20, "an Int32 of 4 bytes"},
        {"Extended infinity", Closed(WithValue(5).U32(0).U32(0x80000000).U16(0x7FFF)), 20, "a finite Extended"},
        {"Single NaN", Closed(WithValue(15).U32(0x7FC00000)), 20, "a finite Single"},
        {"Date infinity", Closed(WithValue(17).U32(0).U32(0x7FF00000)), 20, "a finite Date"},
        {"empty identifier", Closed(WithValue(7).Short("")), 20, "an identifier"},
        {"identifier with a space", Closed(WithValue(7).Short("cl Red")), 20, "found \"cl Red\""},
        {"set element that is no name", Closed(WithValue(11).Short("a-b").Raw({0})), 20, "a set element"},
        {"set without its end", WithValue(11).Short("a"), 22, "a set element or the end of the set"},
        {"list without its end", WithValue(1).Raw({2, 1}), 22, "a list item or the end of the list"},
        {"collection item without a list tag", Closed(WithValue(14).Raw({6, 0})), 20, "a collection item"},
        {"collection order without a list tag", Closed(WithValue(14).Raw({2, 5, 6})), 22, "a list tag (1) after the item's order"},
        {"property name that starts with a digit", Closed(Header().Property("1st", 2).Raw({0})), 17, "a property name"},
        {"property name with an empty part", Closed(Header().Property("Font..Size", 2).Raw({0})), 17, "a property name"},
        {"properties without their end", Header(), 17, "a property name or the end of the properties"},
        {"property name cut short after a property", Header().Property("Caption", 2).Raw({5, 8}).Text("Tab"), 27,
         "expected a property name of 8 bytes at byte 27 (object \"Form1\", after property \"Caption\"), "
         "found only 3 bytes before the end of the stream"},
        {"property name cut short in an item", Header().Property("Items", 14).Raw({1}).Property("A", 2).Raw({5, 4}),
         29, "(object \"Form1\", property \"Items[0]\", after property \"A\"), found the end of the stream"},
        {"properties without their end after one", Header().Property("A", 2).Raw({5}), 21,
         "a property name or the end of the properties at byte 21 (object \"Form1\", after property \"A\")"},
        {"children without their end", Header().Raw({0}), 18, "a child object or the end of the children"},
        {"object name that is no name", TStreamBytes().Signature().Short("TA").Short("a b").Raw({0, 0}), 7, "an object name"},
        {"unknown prefix flag", TStreamBytes().Signature().Raw({0xF8}).Short("TA").Short("").Raw({0, 0}), 4, "a prefix"},
        {"inherited and inline at once", TStreamBytes().Signature().Raw({0xF5}).Short("TA").Short("").Raw({0, 0}), 4, "not both"},
        {"child position as Int64", TStreamBytes().Signature().Raw({0xF2, 19}).U32(1).U32(0).Short("TA").Short("").Raw({0, 0}), 5, "child position"},
        {"child position cut short", TStreamBytes().Signature().Raw({0xF2, 2}), 6, "an Int8"},
        {"empty class name after a prefix", TStreamBytes().Signature().Raw({0xF0, 0, 0, 0, 0}), 5, "a class name"},
        {"trailing garbage", Closed(Header()).Raw({0}), 19, "the end of the stream after the root object"},
        {"objects nested too deep", NestedObjects(MaxFormNesting + 1), 4 + 5 * MaxFormNesting, "at most 64 nested"},
        {"lists nested too deep", NestedLists(MaxFormNesting), 10 + MaxFormNesting - 1, "found another list"},
    };

    // A collection is a level like a list: root, 62 lists and a collection
    // fill the 64, the list in its item is one too many.
    TStreamBytes Mixed;
    Mixed.Signature().Short("TA").Short("").Property("P", 1);
    // The property's tag is the first list and the loop adds 61 more, which makes the 62.
    for (int I = 1; I < MaxFormNesting - 2; ++I)
        Mixed.Raw({1});
    Mixed.Raw({14, 1}).Property("Q", 1);
    // The stream stops right at the tag of the list that is too deep. The reader must check the
    // level on seeing that tag; if it first read on for an item, it would report the end of the
    // stream one byte later.
    Cases.push_back({"a collection counts as a level", Mixed, Mixed.Size() - 1, "found another list"});
    return Cases;
}

TEST(ReadFormBinary, CorruptStreamsGiveOneReadErrorAtTheFault)
{
    for (const TCorruptCase& Case : CorruptCases()) {
        SCOPED_TRACE(Case.Name);
        try {
            ReadFormBinary(Case.Bytes);
            ADD_FAILURE() << "read without an error";
        } catch (const EReadError& Error) {
            EXPECT_EQ(Error.Offset(), Case.Offset) << Error.Message();
            EXPECT_THAT(Error.Message(), HasSubstr(Case.Says));
            EXPECT_THAT(Error.Message(), HasSubstr("at byte " + std::to_string(Case.Offset)));
        }
    }
}

TEST(ReadFormBinary, NestingUpToTheLimitIsRead)
{
    EXPECT_NO_THROW(ReadFormBinary(NestedObjects(MaxFormNesting)));
    // One fewer than for objects, because the root object already takes a level.
    EXPECT_NO_THROW(ReadFormBinary(NestedLists(MaxFormNesting - 1)));
}

TEST(ReadFormBinary, MessageNamesObjectPropertyOffsetAndByte)
{
    std::vector<std::uint8_t> Bytes = Unit1Binary();
    // \x0D is the length byte 13 of the name, and the escape ends there because "L" is no hex
    // digit. Searching with the length included finds the stored property name, and the value tag
    // is the byte right after it.
    const std::string Name = "\x0DLines.Strings";
    auto At = std::search(Bytes.begin(), Bytes.end(), Name.begin(), Name.end());
    ASSERT_NE(At, Bytes.end());
    std::size_t Tag = static_cast<std::size_t>(At - Bytes.begin()) + Name.size();
    ASSERT_EQ(Bytes[Tag], 1); // the list of lines
    Bytes[Tag] = 0x2A;
    try {
        ReadFormBinary(Bytes);
        FAIL() << "read without an error";
    } catch (const EReadError& Error) {
        EXPECT_EQ(Error.Message(), "Form stream: expected a value tag at byte " + std::to_string(Tag)
                                       + " (object \"Memo1\", property \"Lines.Strings\"), found 0x2A");
        EXPECT_EQ(Error.Offset(), Tag);
    }
}

TEST(ReadFormBinary, EveryTruncationOfTheMainFormIsAReadError)
{
    const std::vector<std::uint8_t> Bytes = Unit1Binary();
    // Stops one short of the full size, since the whole stream is valid.
    for (std::size_t Size = 0; Size < Bytes.size(); ++Size) {
        try {
            ReadFormBinary(std::span(Bytes).first(Size));
            ADD_FAILURE() << "read " << Size << " bytes without an error";
        } catch (const EReadError& Error) {
            // The offset may equal Size when the next byte is missing, or lie before it when a
            // length field promises more than is left; it must not point past the bytes given.
            EXPECT_LE(Error.Offset(), Size) << Error.Message();
        }
    }
}

// A stray byte anywhere either breaks a rule or still gives a form that
// writes and reads back unchanged; nothing else may come out of the reader.
TEST(ReadFormBinary, EveryChangedByteIsReadErrorOrSoundForm)
{
    const std::vector<std::uint8_t> Original = Unit1Binary();
    int Accepted = 0;
    for (std::size_t At = 0; At < Original.size(); ++At) {
        // Several of these mean something to the reader: 0x00 ends a sequence, 0x01 opens a list,
        // 0x0E a collection, 0x14 a UTF-8 string, and 0xF2 is a prefix with a child position.
        // Where the byte already had the value, the stream is unchanged and must simply be read.
        for (std::uint8_t Byte : {0x00, 0x01, 0x0E, 0x14, 0x7F, 0x80, 0xF2, 0xFF}) {
            std::vector<std::uint8_t> Bytes = Original;
            Bytes[At] = Byte;
            TFormObject Form;
            try {
                Form = ReadFormBinary(Bytes);
            } catch (const EReadError&) {
                // A refusal is a valid outcome. Exceptions of other types are not caught and fail
                // the test.
                continue;
            }
            ++Accepted;
            SCOPED_TRACE("byte " + std::to_string(At) + " set to " + std::to_string(Byte));
            // Compares forms and not bytes, because the writer chooses its own tags: an integer
            // stored wider than needed comes back in a narrower one.
            EXPECT_EQ(ReadFormBinary(WriteFormBinary(Form)), Form);
            EXPECT_EQ(ParseFormText(WriteFormText(Form), "changed"), Form);
        }
    }
    // Makes sure the round trips above ran at all; a reader that refused everything would
    // otherwise pass.
    EXPECT_GT(Accepted, 0);
}

} // namespace

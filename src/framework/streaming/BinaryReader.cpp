#include "framework/streaming/BinaryTags.h"
#include "framework/streaming/FloatKinds.h"
#include "framework/streaming/FormNames.h"
#include "framework/streaming/FormStream.h"
#include "framework/streaming/NestingLevel.h"
#include "framework/streaming/StreamPlace.h"
#include "framework/streaming/TextEncoding.h"

namespace Framework {

namespace {

// Value in Digits upper-case hex digits, as "%0*X" writes a value that fits;
// no printf, which would bring its whole formatter into the Windows executable.
std::string Hex(unsigned Value, int Digits)
{
    // Filled from the last digit backwards, so leading places keep their zeros: 0x2F in 4 digits
    // gives 002F. Digits beyond the width are dropped, so callers pass a width that fits.
    std::string Text(static_cast<std::size_t>(Digits), '0');
    for (int I = Digits - 1; I >= 0; --I, Value >>= 4)
        Text[static_cast<std::size_t>(I)] = "0123456789ABCDEF"[Value & 0xFu];
    return Text;
}

std::string HexByte(std::uint8_t Byte)
{
    return "0x" + Hex(Byte, 2);
}

// A name as it stands in the stream, shown safely even when it is garbage.
std::string QuoteBytes(std::span<const std::uint8_t> Bytes)
{
    // Bounds the length of the message. Quotes and backslashes are written as \x escapes too, so a
    // backslash in the result always starts an escape.
    constexpr std::size_t Shown = 40;
    std::string Result = "\"";
    for (std::size_t I = 0; I < Bytes.size() && I < Shown; ++I) {
        std::uint8_t Byte = Bytes[I];
        if (Byte >= 0x20 && Byte < 0x7F && Byte != '"' && Byte != '\\') {
            Result += static_cast<char>(Byte);
        } else {
            Result += "\\x" + Hex(Byte, 2);
        }
    }
    Result += Bytes.size() > Shown ? "...\"" : "\"";
    return Result;
}

bool IsIntegerTag(std::uint8_t Tag)
{
    auto T = static_cast<TValueTag>(Tag);
    return T == TValueTag::Int8 || T == TValueTag::Int16 || T == TValueTag::Int32 || T == TValueTag::Int64;
}

class TBinaryReader {
public:
    explicit TBinaryReader(std::span<const std::uint8_t> Bytes) : FBytes(Bytes) {}

    TFormObject ReadStream();

private:
    std::span<const std::uint8_t> FBytes;
    std::size_t FPos = 0;
    int FDepth = 0;
    TStreamPlace FPlace;
    std::string FAfter; // between properties, the one read last

    [[noreturn]] void Fail(const std::string& Expected, std::size_t At, const std::string& Found) const;
    [[noreturn]] void TooDeep(std::size_t At, const char* What) const
    {
        Fail("at most " + std::to_string(MaxFormNesting) + " nested objects, lists and collections", At,
             std::string("another ") + What);
    }
    [[noreturn]] void FailAtByte(const std::string& Expected, std::size_t At) const
    {
        Fail(Expected, At, At < FBytes.size() ? HexByte(FBytes[At]) : "the end of the stream");
    }

    std::size_t Left() const { return FBytes.size() - FPos; }
    std::string OnlyBytesLeft() const
    {
        if (Left() == 0)
            return "the end of the stream";
        return "only " + std::to_string(Left()) + (Left() == 1 ? " byte" : " bytes") + " before the end of the stream";
    }
    std::uint8_t ReadByte(const std::string& Expected);
    std::span<const std::uint8_t> ReadBytes(std::size_t Count, const std::string& Expected, std::size_t Start);
    std::uint64_t ReadUnsigned(std::size_t Size, const std::string& Expected);
    std::span<const std::uint8_t> ReadShortString(const std::string& Expected);
    std::span<const std::uint8_t> ReadLongBytes(std::size_t UnitSize, const std::string& Expected);
    std::string ReadName(const std::string& Expected, bool AllowEmpty);
    std::int64_t ReadIntegerPayload(std::uint8_t Tag);
    // Items until the zero byte that ends them where the next would start.
    template <class F>
    void ReadUntilZero(const char* Expected, F&& ReadItem);

    TFormObject ReadObject();
    void ReadProperties(std::vector<TFormProperty>& Properties);
    TFormValue ReadValue();
    TFormValue ReadList(std::size_t At);
    TFormValue ReadCollection(std::size_t At);
    TFormValue ReadSet();
    TFormValue ReadUtf8();
    TFormValue ReadWide();
    TFormValue ReadFloat(TFloatKind Kind);
};

void TBinaryReader::Fail(const std::string& Expected, std::size_t At, const std::string& Found) const
{
    std::string Message = "Form stream: expected " + Expected + " at byte " + std::to_string(At);
    if (!FPlace.Object.empty()) {
        Message += " (object \"" + FPlace.Object + "\"";
        if (!FPlace.Property.empty())
            Message += ", property \"" + FPlace.Property + "\"";
        if (!FAfter.empty())
            Message += ", after property \"" + FAfter + "\"";
        Message += ")";
    }
    Message += ", found " + Found;
    throw EReadError(std::move(Message), At);
}

std::uint8_t TBinaryReader::ReadByte(const std::string& Expected)
{
    if (Left() == 0)
        FailAtByte(Expected, FPos);
    return FBytes[FPos++];
}

// Takes Count bytes as a view into the stream, without copying. Start is only for the message:
// callers that read a length first pass the position of that length, so the error points at the
// start of the whole element.
std::span<const std::uint8_t> TBinaryReader::ReadBytes(std::size_t Count, const std::string& Expected,
                                                      std::size_t Start)
{
    // Compared with what is left rather than by adding to FPos, so a huge Count cannot overflow
    // the test.
    if (Count > Left())
        Fail(Expected + " of " + std::to_string(Count) + " bytes", Start, OnlyBytesLeft());
    auto Result = FBytes.subspan(FPos, Count);
    FPos += Count;
    return Result;
}

std::uint64_t TBinaryReader::ReadUnsigned(std::size_t Size, const std::string& Expected)
{
    auto Bytes = ReadBytes(Size, Expected, FPos);
    std::uint64_t Result = 0;
    // The stream is little-endian, so the last byte is the highest and goes in first: bytes 34 12
    // give 0x1234. Working with shifts makes the result independent of the machine's byte order.
    // Size may be at most 8.
    for (std::size_t I = Size; I-- > 0;)
        Result = (Result << 8) | Bytes[I];
    return Result;
}

std::span<const std::uint8_t> TBinaryReader::ReadShortString(const std::string& Expected)
{
    std::size_t Start = FPos;
    // One length byte, so a short string holds 0 to 255 bytes.
    std::uint8_t Length = ReadByte(Expected);
    return ReadBytes(Length, Expected, Start);
}

// A 4-byte count of UnitSize-byte units; checked against what is left
// before anything is allocated for it.
std::span<const std::uint8_t> TBinaryReader::ReadLongBytes(std::size_t UnitSize, const std::string& Expected)
{
    std::size_t Start = FPos;
    std::uint64_t Count = ReadUnsigned(4, "the length of " + Expected);
    // Cannot overflow: the count has 32 bits, the unit size is 1 or 2, and the product is 64 bits
    // wide. Once it is known to fit what is left, narrowing it to size_t below loses nothing
    // either.
    std::uint64_t Size = Count * UnitSize;
    if (Size > Left())
        Fail("the length of " + Expected + " to fit the " + std::to_string(Left()) + " bytes left", Start,
             std::to_string(Count));
    return ReadBytes(static_cast<std::size_t>(Size), Expected, Start);
}

std::string TBinaryReader::ReadName(const std::string& Expected, bool AllowEmpty)
{
    std::size_t Start = FPos;
    auto Bytes = ReadShortString(Expected);
    std::string Name(Bytes.begin(), Bytes.end());
    // An empty name is judged by AllowEmpty alone; only a name with characters goes through
    // IsFormName.
    if (Name.empty() ? !AllowEmpty : !IsFormName(Name))
        Fail(Expected, Start, Name.empty() ? "an empty name" : QuoteBytes(Bytes));
    return Name;
}

template <class F>
void TBinaryReader::ReadUntilZero(const char* Expected, F&& ReadItem)
{
    while (true) {
        if (Left() == 0)
            FailAtByte(Expected, FPos);
        if (FBytes[FPos] == 0) {
            ++FPos;
            return;
        }
        ReadItem();
    }
}

// Reads the number that follows an integer tag already consumed. Any tag but the three smaller
// ones is read as an Int64, so callers must have established that it is an integer tag.
std::int64_t TBinaryReader::ReadIntegerPayload(std::uint8_t Tag)
{
    switch (static_cast<TValueTag>(Tag)) {
    case TValueTag::Int8:
        // The cast to the narrow signed type restores the sign: byte FF is read as 255 and becomes
        // -1. Widening the unsigned value directly would leave it 255.
        return static_cast<std::int8_t>(ReadUnsigned(1, "an Int8"));
    case TValueTag::Int16:
        return static_cast<std::int16_t>(ReadUnsigned(2, "an Int16"));
    case TValueTag::Int32:
        return static_cast<std::int32_t>(ReadUnsigned(4, "an Int32"));
    default:
        return static_cast<std::int64_t>(ReadUnsigned(8, "an Int64"));
    }
}

TFormObject TBinaryReader::ReadStream()
{
    auto Signature = ReadBytes(FormSignature.size(), "the signature \"TPF0\"", 0);
    if (!std::equal(Signature.begin(), Signature.end(), FormSignature.begin()))
        Fail("the signature \"TPF0\"", 0, QuoteBytes(Signature));
    TFormObject Root = ReadObject();
    // The root object must end exactly where the stream does; trailing bytes are an error.
    if (Left() != 0)
        FailAtByte("the end of the stream after the root object", FPos);
    return Root;
}

TFormObject TBinaryReader::ReadObject()
{
    TFormObject Object;
    Object.Offset = FPos;
    TNestingLevel Level(FDepth, [&] { TooDeep(FPos, "object"); });
    if (Left() > 0 && (FBytes[FPos] & 0xF0) == PrefixMark) {
        std::size_t At = FPos;
        std::uint8_t Flags = ReadByte("a prefix") & 0x0F;
        if ((Flags & ~(PrefixInherited | PrefixChildPos | PrefixInline)) != 0)
            FailAtByte("a prefix with flags inherited, child position and inline only", At);
        if ((Flags & PrefixInherited) && (Flags & PrefixInline))
            FailAtByte("a prefix for an inherited or an inline object, not both", At);
        Object.Inherited = (Flags & PrefixInherited) != 0;
        Object.Inline = (Flags & PrefixInline) != 0;
        if (Flags & PrefixChildPos) {
            std::size_t TagAt = FPos;
            std::uint8_t Tag = ReadByte("an integer tag for the child position");
            if (!IsIntegerTag(Tag) || static_cast<TValueTag>(Tag) == TValueTag::Int64)
                FailAtByte("an Int8, Int16 or Int32 tag for the child position", TagAt);
            Object.ChildPos = ReadIntegerPayload(Tag);
        }
    }
    Object.ClassName = ReadName("a class name", false);
    Object.Name = ReadName("an object name", true);

    TObjectPlace Place(FPlace, Object.ClassName, Object.Name);
    ReadProperties(Object.Properties);
    ReadUntilZero("a child object or the end of the children", [&] { Object.Children.push_back(ReadObject()); });
    return Object;
}

void TBinaryReader::ReadProperties(std::vector<TFormProperty>& Properties)
{
    // Until the next name is read it belongs to no property: the message
    // names the object (or the item) and the property it follows.
    FAfter.clear();
    ReadUntilZero("a property name or the end of the properties", [&] {
        TFormProperty Property;
        Property.Offset = FPos;
        Property.Name = ReadName("a property name", false);
        FAfter.clear();
        {
            TPropertyPlace Place(FPlace, PropertyPath(FPlace.Property, Property.Name));
            Property.Value = ReadValue();
        }
        FAfter = Property.Name;
        Properties.push_back(std::move(Property));
    });
    FAfter.clear();
}

TFormValue TBinaryReader::ReadValue()
{
    std::size_t At = FPos;
    std::uint8_t Tag = ReadByte("a value tag");
    switch (static_cast<TValueTag>(Tag)) {
    case TValueTag::List:
        return ReadList(At);
    case TValueTag::Int8:
    case TValueTag::Int16:
    case TValueTag::Int32:
    case TValueTag::Int64:
        return {ReadIntegerPayload(Tag)};
    case TValueTag::Extended:
    case TValueTag::Single:
    case TValueTag::Date:
        return ReadFloat(*FloatKindOfTag(static_cast<TValueTag>(Tag)));
    case TValueTag::String:
        return {Windows1252ToUtf8(ReadShortString("a string"))};
    case TValueTag::LString:
        return {Windows1252ToUtf8(ReadLongBytes(1, "a long string"))};
    case TValueTag::Utf8String:
        return ReadUtf8();
    case TValueTag::WString:
        return ReadWide();
    case TValueTag::Ident: {
        std::string Name = ReadName("an identifier", false);
        if (auto Reserved = ReservedIdentValue(Name))
            return std::move(*Reserved);
        return {TIdent{std::move(Name)}};
    }
    case TValueTag::False:
        return {false};
    case TValueTag::True:
        return {true};
    case TValueTag::Nil:
        return {TNilValue{}};
    case TValueTag::Binary: {
        auto Bytes = ReadLongBytes(1, "binary data");
        return {TBinaryValue{{Bytes.begin(), Bytes.end()}}};
    }
    case TValueTag::Set:
        return ReadSet();
    case TValueTag::Collection:
        return ReadCollection(At);
    case TValueTag::Currency:
        return {TCurrencyValue{static_cast<std::int64_t>(ReadUnsigned(8, "a currency"))}};
    case TValueTag::Null:
        break;
    }
    FailAtByte("a value tag", At);
}

TFormValue TBinaryReader::ReadList(std::size_t At)
{
    TNestingLevel Level(FDepth, [&] { TooDeep(At, "list"); });
    TListValue List;
    ReadUntilZero("a list item or the end of the list", [&] { List.Items.push_back(ReadValue()); });
    return {std::move(List)};
}

TFormValue TBinaryReader::ReadCollection(std::size_t At)
{
    TNestingLevel Level(FDepth, [&] { TooDeep(At, "collection"); });
    TCollectionValue Collection;
    while (true) {
        std::size_t ItemAt = FPos;
        std::uint8_t Tag = ReadByte("a collection item or the end of the collection");
        if (Tag == 0)
            break;
        TCollectionItem Item;
        if (IsIntegerTag(Tag)) {
            Item.Order = ReadIntegerPayload(Tag);
            ItemAt = FPos;
            Tag = ReadByte("a list tag (1) after the item's order");
            if (static_cast<TValueTag>(Tag) != TValueTag::List)
                FailAtByte("a list tag (1) after the item's order", ItemAt);
        } else if (static_cast<TValueTag>(Tag) != TValueTag::List) {
            FailAtByte("a collection item or the end of the collection", ItemAt);
        }
        {
            TPropertyPlace Place(FPlace, ItemPath(FPlace.Property, Collection.Items.size()));
            ReadProperties(Item.Properties);
        }
        Collection.Items.push_back(std::move(Item));
    }
    return {std::move(Collection)};
}

TFormValue TBinaryReader::ReadSet()
{
    TSetValue Set;
    ReadUntilZero("a set element or the end of the set",
                  [&] { Set.Names.push_back(ReadName("a set element", false)); });
    return {std::move(Set)};
}

TFormValue TBinaryReader::ReadUtf8()
{
    auto Bytes = ReadLongBytes(1, "a UTF-8 string");
    // The whole string has been consumed, so going back by its size gives its first byte. With
    // text starting at byte 14 and the fault at index 3, the error names byte 17.
    std::size_t Payload = FPos - Bytes.size();
    std::string Text(Bytes.begin(), Bytes.end());
    std::size_t Bad = FindInvalidUtf8(Text);
    if (Bad != std::string::npos)
        FailAtByte("UTF-8 text", Payload + Bad);
    return {std::move(Text)};
}

TFormValue TBinaryReader::ReadWide()
{
    auto Bytes = ReadLongBytes(2, "a UTF-16 string");
    std::size_t Payload = FPos - Bytes.size();
    std::string Text;
    std::size_t BadUnit = 0;
    if (!Utf16LeToUtf8(Bytes, Text, BadUnit)) {
        // BadUnit counts 16-bit units, hence the doubling. The low byte comes first: bytes 00 D8
        // are shown as 0xD800.
        const unsigned Unit = Bytes[2 * BadUnit] | (Bytes[2 * BadUnit + 1] << 8);
        Fail("UTF-16 text", Payload + 2 * BadUnit, "a lone surrogate 0x" + Hex(Unit, 4));
    }
    return {std::move(Text)};
}

TFormValue TBinaryReader::ReadFloat(TFloatKind Kind)
{
    std::size_t At = FPos;
    const TFloatKindInfo& Info = FloatKindInfo(Kind);
    const std::string What = "a finite " + std::string(Info.Name);
    auto Value = DecodeFloat(Kind, ReadBytes(Info.Size, What, At));
    if (!Value)
        Fail(What, At, "an infinity or NaN");
    return {TFloatValue{Kind, *Value}};
}

} // namespace

// Uses a fresh reader for each call, so no position or context carries over. Malformed input
// leaves as an EReadError, never as a partial tree.
TFormObject ReadFormBinary(std::span<const std::uint8_t> Bytes)
{
    return TBinaryReader(Bytes).ReadStream();
}

} // namespace Framework

#include <limits>

#include "framework/streaming/BinaryTags.h"
#include "framework/streaming/FloatKinds.h"
#include "framework/streaming/FormNames.h"
#include "framework/streaming/FormStream.h"
#include "framework/streaming/NestingLevel.h"
#include "framework/streaming/TextEncoding.h"
#include "framework/streaming/WriterContext.h"

namespace Framework {

namespace {

// The length of a short string travels in a single byte.
constexpr std::size_t MaxShortString = 255;

class TBinaryWriter : private TWriterContext {
public:
    std::vector<std::uint8_t> WriteStream(const TFormObject& Root);

private:
    std::vector<std::uint8_t> FOut;

    void Put(std::uint8_t Byte) { FOut.push_back(Byte); }
    void Put(TValueTag Tag) { FOut.push_back(static_cast<std::uint8_t>(Tag)); }
    // Appends the low Size bytes of Value, lowest first: 0x1234 with Size 2 gives 34 12. Negative
    // numbers arrive cast to unsigned, and their low bytes are the two's complement form of that
    // width, so -2 with Size 1 gives FE.
    void PutUnsigned(std::uint64_t Value, std::size_t Size);
    void PutBytes(std::string_view Bytes) { FOut.insert(FOut.end(), Bytes.begin(), Bytes.end()); }
    void PutShortString(std::string_view Text, const char* What);
    void PutLongLength(std::size_t Length, const char* What);
    void PutName(std::string_view Name, const char* What, bool AllowEmpty);
    void PutInteger(std::int64_t Value);
    void PutText(const std::string& Text);
    void PutFloat(const TFloatValue& Float);

    void WriteObject(const TFormObject& Object);
    void WriteProperties(const std::vector<TFormProperty>& Properties);
    void WriteValue(const TFormValue& Value);
};

void TBinaryWriter::PutUnsigned(std::uint64_t Value, std::size_t Size)
{
    for (std::size_t I = 0; I < Size; ++I)
        Put(static_cast<std::uint8_t>(Value >> (8 * I)));
}

void TBinaryWriter::PutShortString(std::string_view Text, const char* What)
{
    // Must come before the length is narrowed to a byte, where 256 would turn into 0.
    if (Text.size() > MaxShortString)
        Fail(std::string(What) + " has " + std::to_string(Text.size()) + " bytes, more than the 255 a stream holds");
    Put(static_cast<std::uint8_t>(Text.size()));
    PutBytes(Text);
}

void TBinaryWriter::PutLongLength(std::size_t Length, const char* What)
{
    if (Length > std::numeric_limits<std::uint32_t>::max())
        Fail(std::string(What) + " is longer than a 4-byte length can hold");
    PutUnsigned(Length, 4);
}

void TBinaryWriter::PutName(std::string_view Name, const char* What, bool AllowEmpty)
{
    // An empty name is written as a lone zero byte, the same byte that ends a property list, a set
    // or a list of children. AllowEmpty is therefore true only for the object name, which stands
    // at a fixed place.
    if (Name.empty() ? !AllowEmpty : !IsFormName(Name))
        Fail(std::string(What) + " \"" + std::string(Name) + "\" is not a name of identifiers joined by dots");
    PutShortString(Name, What);
}

void TBinaryWriter::PutInteger(std::int64_t Value)
{
    // The ranges are tried from narrow to wide, so the first that fits is the smallest tag: 127
    // becomes 02 7F, 128 becomes 03 80 00 and -129 becomes 03 7F FF.
    if (Value >= INT8_MIN && Value <= INT8_MAX) {
        Put(TValueTag::Int8);
        PutUnsigned(static_cast<std::uint64_t>(Value), 1);
    } else if (Value >= INT16_MIN && Value <= INT16_MAX) {
        Put(TValueTag::Int16);
        PutUnsigned(static_cast<std::uint64_t>(Value), 2);
    } else if (Value >= INT32_MIN && Value <= INT32_MAX) {
        Put(TValueTag::Int32);
        PutUnsigned(static_cast<std::uint64_t>(Value), 4);
    } else {
        Put(TValueTag::Int64);
        PutUnsigned(static_cast<std::uint64_t>(Value), 8);
    }
}

void TBinaryWriter::PutText(const std::string& Text)
{
    if (FindInvalidUtf8(Text) != std::string::npos)
        Fail("its text is not valid UTF-8");
    bool SevenBit = true;
    for (char C : Text)
        SevenBit = SevenBit && static_cast<unsigned char>(C) < 0x80;
    // The String tag is kept for pure ASCII of up to 255 bytes. One non-ASCII character or a 256th
    // byte moves the text to Utf8String with its 4-byte length, so the two bytes C3 A9 are written
    // as 14 02 00 00 00 C3 A9.
    if (SevenBit && Text.size() <= MaxShortString) {
        Put(TValueTag::String);
        PutShortString(Text, "the string");
    } else {
        Put(TValueTag::Utf8String);
        PutLongLength(Text.size(), "the string");
        PutBytes(Text);
    }
}

void TBinaryWriter::PutFloat(const TFloatValue& Float)
{
    Put(FloatKindInfo(Float.Kind).Tag);
    EncodeFloat(Float.Kind, CheckedFloat(Float), FOut);
}

std::vector<std::uint8_t> TBinaryWriter::WriteStream(const TFormObject& Root)
{
    // Assigned rather than appended to the empty vector: GCC 12 warns of an
    // overflow (-Wstringop-overflow) that cannot happen in the insert it inlines.
    FOut.assign(FormSignature.begin(), FormSignature.end());
    WriteObject(Root);
    // FOut is a member, so without the move it would be copied. The writer is not used again
    // afterwards.
    return std::move(FOut);
}

void TBinaryWriter::WriteObject(const TFormObject& Object)
{
    TObjectScope Scope(*this, Object);
    // The flags share one byte with the mark: an inherited object with a child position gets F0 |
    // 01 | 02 = F3. An object with no flags gets no prefix at all.
    std::uint8_t Flags = (Object.Inherited ? PrefixInherited : 0) | (Object.Inline ? PrefixInline : 0)
                       | (Object.ChildPos ? PrefixChildPos : 0);
    if (Flags != 0)
        Put(static_cast<std::uint8_t>(PrefixMark | Flags));
    // Tests whether a position is present, not its value, so position 0 is written too. It must
    // agree with PrefixChildPos above, as the flag announces this integer.
    if (Object.ChildPos)
        PutInteger(*Object.ChildPos);
    // Without a prefix, a length byte of 0xF0 or more would read as one.
    if (Flags == 0 && Object.ClassName.size() >= PrefixMark)
        Fail("a class name of " + std::to_string(Object.ClassName.size()) + " bytes cannot start an object");
    PutName(Object.ClassName, "the class name", false);
    PutName(Object.Name, "the object name", true);
    WriteProperties(Object.Properties);
    for (const TFormObject& Child : Object.Children)
        WriteObject(Child);
    // Ends the children. A child starts with a prefix of F1 or more or with the length of a
    // non-empty class name, so zero cannot be mistaken for one.
    Put(0);
}

void TBinaryWriter::WriteProperties(const std::vector<TFormProperty>& Properties)
{
    for (const TFormProperty& Property : Properties) {
        TPropertyPlace Place(FPlace, PropertyPath(FPlace.Property, Property.Name));
        PutName(Property.Name, "the property name", false);
        WriteValue(Property.Value);
    }
    Put(0);
}

void TBinaryWriter::WriteValue(const TFormValue& Value)
{
    std::visit([&](const auto& V) {
        using T = std::decay_t<decltype(V)>;
        if constexpr (std::is_same_v<T, std::int64_t>) {
            PutInteger(V);
        } else if constexpr (std::is_same_v<T, bool>) {
            Put(V ? TValueTag::True : TValueTag::False);
        } else if constexpr (std::is_same_v<T, std::string>) {
            PutText(V);
        } else if constexpr (std::is_same_v<T, TIdent>) {
            if (auto Reserved = ReservedIdentValue(V.Name)) {
                WriteValue(*Reserved);
                return;
            }
            Put(TValueTag::Ident);
            PutName(V.Name, "the identifier", false);
        } else if constexpr (std::is_same_v<T, TFloatValue>) {
            PutFloat(V);
        } else if constexpr (std::is_same_v<T, TCurrencyValue>) {
            Put(TValueTag::Currency);
            PutUnsigned(static_cast<std::uint64_t>(V.Scaled), 8);
        } else if constexpr (std::is_same_v<T, TSetValue>) {
            Put(TValueTag::Set);
            for (const std::string& Name : V.Names)
                PutName(Name, "the set element", false);
            Put(0);
        } else if constexpr (std::is_same_v<T, TBinaryValue>) {
            Put(TValueTag::Binary);
            PutLongLength(V.Bytes.size(), "the binary data");
            FOut.insert(FOut.end(), V.Bytes.begin(), V.Bytes.end());
        } else if constexpr (std::is_same_v<T, TNilValue>) {
            Put(TValueTag::Nil);
        } else if constexpr (std::is_same_v<T, TListValue>) {
            TNestingLevel Level(FDepth, [&] { TooDeep(); });
            Put(TValueTag::List);
            for (const TFormValue& Item : V.Items)
                WriteValue(Item);
            Put(0);
        } else if constexpr (std::is_same_v<T, TCollectionValue>) {
            TNestingLevel Level(FDepth, [&] { TooDeep(); });
            Put(TValueTag::Collection);
            for (std::size_t I = 0; I < V.Items.size(); ++I) {
                const TCollectionItem& Item = V.Items[I];
                TPropertyPlace Place(FPlace, ItemPath(FPlace.Property, I));
                if (Item.Order)
                    PutInteger(*Item.Order);
                Put(TValueTag::List);
                WriteProperties(Item.Properties);
            }
            Put(0);
        } else {
            static_assert(UnhandledValueKind<T>);
        }
    }, Value.V);
}

} // namespace

std::vector<std::uint8_t> WriteFormBinary(const TFormObject& Root)
{
    return TBinaryWriter().WriteStream(Root);
}

} // namespace Framework

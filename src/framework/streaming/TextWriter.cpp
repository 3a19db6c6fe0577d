/*
 * Turns a form tree into text by one recursive walk that appends to a single string. An object
 * writes its head, its properties and then its child objects; a property hands its value to a
 * visitor with one branch for each kind, and lists and collections lead back into the same
 * methods. The nesting depth and the current object and property sit in the inherited context and
 * are kept by scope objects, so a check that fails deep in the walk can still name the place.
 * Nothing is returned when a check throws.
 */
#include <charconv>

#include "framework/streaming/FloatKinds.h"
#include "framework/streaming/FormNames.h"
#include "framework/streaming/FormStream.h"
#include "framework/streaming/NestingLevel.h"
#include "framework/streaming/TextEncoding.h"
#include "framework/streaming/WriterContext.h"

namespace Framework {

namespace {

// Two hex digits a byte, so a full line holds 64 digits after its indent.
constexpr std::size_t BinaryBytesPerLine = 32;

class TTextWriter : private TWriterContext {
public:
    std::string WriteForm(const TFormObject& Root);

private:
    std::string FOut;

    // Spaces must not be negative, as the cast would make it a huge count; the walk starts at 0
    // and only adds to it.
    void Indent(int Spaces) { FOut.append(static_cast<std::size_t>(Spaces), ' '); }
    void PutName(std::string_view Name, const char* What);
    void PutString(std::string_view Text);
    void PutFloat(const TFloatValue& Float);
    void PutCurrency(std::int64_t Scaled);

    void WriteObject(const TFormObject& Object, int Spaces);
    void WriteProperty(const TFormProperty& Property, int Spaces);
    void WriteValue(const TFormValue& Value, int Spaces);
};

void TTextWriter::PutName(std::string_view Name, const char* What)
{
    // Names go out bare, with no quotes or escapes, so one that is not a form name has to be
    // refused before it reaches the text.
    if (!IsFormName(Name))
        Fail(std::string(What) + " \"" + std::string(Name) + "\" is not a name of identifiers joined by dots");
    FOut += Name;
}

// Printable ASCII goes in quotes, everything else as #code, so the text is
// 7-bit and every character survives any editor.
void TTextWriter::PutString(std::string_view Text)
{
    // The loop below would write nothing at all here and leave the property without a value.
    if (Text.empty()) {
        FOut += "''";
        return;
    }
    // Tells whether a quoted run is open. The letter a, a tab and the letter b come out as
    // 'a'#9'b'.
    bool InQuotes = false;
    for (std::size_t Pos = 0; Pos < Text.size();) {
        TUtf8Char Char = DecodeUtf8(Text, Pos);
        // Checked before Pos moves: a length of zero would keep the loop on the same byte for
        // ever.
        if (Char.Length == 0)
            Fail("its text is not valid UTF-8");
        Pos += Char.Length;
        bool Printable = Char.CodePoint >= 0x20 && Char.CodePoint < 0x7F;
        // One quote serves both ways, opening a run before the first printable character and
        // closing it before the first code.
        if (Printable != InQuotes) {
            FOut += '\'';
            InQuotes = Printable;
        }
        if (!Printable)
            FOut.append(1, '#').append(std::to_string(Char.CodePoint));
        else if (Char.CodePoint == '\'')
            FOut += "''";
        else
            FOut += static_cast<char>(Char.CodePoint);
    }
    if (InQuotes)
        FOut += '\'';
}

// The shortest digits that read back to the same value of the kind; a kind
// without a suffix always shows a point or an exponent so it does not read
// as an integer.
void TTextWriter::PutFloat(const TFloatValue& Float)
{
    const long double Value = CheckedFloat(Float);
    const TFloatKindInfo& Info = FloatKindInfo(Float.Kind);
    char Buffer[64];
    // The cast to the kind's own type comes before the digits are made. A Single nearest to 0.1
    // gives 0.1, where the same value printed as a long double would need many more digits.
    auto Result = VisitFloatType(Float.Kind, [&]<class TFloat>(std::type_identity<TFloat>) {
        return std::to_chars(Buffer, Buffer + sizeof Buffer, static_cast<TFloat>(Value));
    });
    // to_chars writes no terminating zero, so the length comes from the end pointer it returns.
    std::string_view Digits(Buffer, static_cast<std::size_t>(Result.ptr - Buffer));
    FOut += Digits;
    // 3 becomes 3.0, while 1e+20 already has its exponent and stays as it is.
    if (Info.Suffix == 0 && Digits.find_first_of(".e") == std::string_view::npos)
        FOut += ".0";
    if (Info.Suffix != 0)
        FOut += Info.Suffix;
}

void TTextWriter::PutCurrency(std::int64_t Scaled)
{
    // Negated as unsigned because the lowest 64-bit value has no positive counterpart; this way it
    // gives 2^63 without overflow.
    std::uint64_t Magnitude = Scaled < 0 ? 0 - static_cast<std::uint64_t>(Scaled) : static_cast<std::uint64_t>(Scaled);
    if (Scaled < 0)
        FOut += '-';
    FOut += std::to_string(Magnitude / 10000);
    std::string Fraction = std::to_string(Magnitude % 10000);
    // Leading zeros of the fraction must be put back before the trailing ones are cut: 10050
    // splits into 1 and 50, is padded to 0050, cut to 005 and written as 1.005c. With 20000 the
    // fraction vanishes, and its point with it, giving 2c.
    Fraction.insert(0, 4 - Fraction.size(), '0');
    while (!Fraction.empty() && Fraction.back() == '0')
        Fraction.pop_back();
    if (!Fraction.empty())
        FOut += "." + Fraction;
    FOut += 'c';
}

std::string TTextWriter::WriteForm(const TFormObject& Root)
{
    WriteObject(Root, 0);
    // A member is not moved by a plain return, so the move spares a copy of the whole text. FOut
    // is not to be relied on afterwards.
    return std::move(FOut);
}

void TTextWriter::WriteObject(const TFormObject& Object, int Spaces)
{
    // Opened before anything is written, so that a bad name below is reported against this object.
    // It also refuses an object that is both inherited and inline, which the choice of keyword
    // below could not show.
    TObjectScope Scope(*this, Object);
    Indent(Spaces);
    FOut += Object.Inherited ? "inherited " : Object.Inline ? "inline " : "object ";
    // Without a name the colon goes too, and the class name follows the keyword directly.
    if (!Object.Name.empty()) {
        PutName(Object.Name, "the object name");
        FOut += ": ";
    }
    PutName(Object.ClassName, "the class name");
    // A position of 0 is still written, as [0]; only an absent one is left out.
    if (Object.ChildPos)
        FOut += " [" + std::to_string(*Object.ChildPos) + "]";
    FOut += '\n';
    for (const TFormProperty& Property : Object.Properties)
        WriteProperty(Property, Spaces + 2);
    for (const TFormObject& Child : Object.Children)
        WriteObject(Child, Spaces + 2);
    Indent(Spaces);
    FOut += "end\n";
}

void TTextWriter::WriteProperty(const TFormProperty& Property, int Spaces)
{
    // Extends the path of the enclosing property, if there is one, and does so before the name is
    // checked, so that a bad name appears in its own error.
    TPropertyPlace Place(FPlace, PropertyPath(FPlace.Property, Property.Name));
    Indent(Spaces);
    PutName(Property.Name, "the property name");
    FOut += " = ";
    // Gets the property's own indent; values that span lines step in from it by themselves.
    WriteValue(Property.Value, Spaces);
    FOut += '\n';
}

void TTextWriter::WriteValue(const TFormValue& Value, int Spaces)
{
    std::visit([&](const auto& V) {
        using T = std::decay_t<decltype(V)>;
        if constexpr (std::is_same_v<T, std::int64_t>) {
            FOut += std::to_string(V);
        } else if constexpr (std::is_same_v<T, bool>) {
            FOut += V ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string>) {
            PutString(V);
        } else if constexpr (std::is_same_v<T, TIdent>) {
            PutName(V.Name, "the identifier");
        } else if constexpr (std::is_same_v<T, TFloatValue>) {
            PutFloat(V);
        } else if constexpr (std::is_same_v<T, TCurrencyValue>) {
            PutCurrency(V.Scaled);
        } else if constexpr (std::is_same_v<T, TSetValue>) {
            FOut += '[';
            for (std::size_t I = 0; I < V.Names.size(); ++I) {
                if (I > 0)
                    FOut += ", ";
                PutName(V.Names[I], "the set element");
            }
            FOut += ']';
        } else if constexpr (std::is_same_v<T, TBinaryValue>) {
            static constexpr char Hex[] = "0123456789ABCDEF";
            FOut += '{';
            for (std::size_t I = 0; I < V.Bytes.size(); ++I) {
                // The break comes before each group of 32, the first included, so 33 bytes take
                // two lines and no bytes give {}.
                if (I % BinaryBytesPerLine == 0) {
                    FOut += '\n';
                    Indent(Spaces + 2);
                }
                FOut += Hex[V.Bytes[I] >> 4];
                FOut += Hex[V.Bytes[I] & 0x0F];
            }
            FOut += '}';
        } else if constexpr (std::is_same_v<T, TNilValue>) {
            FOut += "nil";
        } else if constexpr (std::is_same_v<T, TListValue>) {
            // Lists count on the same depth as objects and collections, so a mixture of them meets
            // one common limit.
            TNestingLevel Level(FDepth, [&] { TooDeep(); });
            FOut += '(';
            for (const TFormValue& Item : V.Items) {
                FOut += '\n';
                Indent(Spaces + 2);
                WriteValue(Item, Spaces + 2);
            }
            FOut += ')';
        } else if constexpr (std::is_same_v<T, TCollectionValue>) {
            TNestingLevel Level(FDepth, [&] { TooDeep(); });
            FOut += '<';
            for (std::size_t I = 0; I < V.Items.size(); ++I) {
                const TCollectionItem& Item = V.Items[I];
                // Lives for one turn of the loop, so each item's path is built on the collection's
                // and not on the item before it.
                TPropertyPlace Place(FPlace, ItemPath(FPlace.Property, I));
                FOut += '\n';
                Indent(Spaces + 2);
                FOut += "item";
                if (Item.Order)
                    FOut += " [" + std::to_string(*Item.Order) + "]";
                FOut += '\n';
                // The item line stands at Spaces + 2, so its properties go two further in.
                for (const TFormProperty& Property : Item.Properties)
                    WriteProperty(Property, Spaces + 4);
                Indent(Spaces + 2);
                FOut += "end";
            }
            FOut += '>';
        } else {
            // A new kind of value without a branch here stops the build instead of being silently
            // left out.
            static_assert(UnhandledValueKind<T>);
        }
    }, Value.V);
}

} // namespace

std::string WriteFormText(const TFormObject& Root)
{
    // A fresh writer for each call, so depth, place and output start empty.
    return TTextWriter().WriteForm(Root);
}

} // namespace Framework

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "FakePlatform.h"
#include "forms/Unit1.h"
#include "framework/Application.h"
#include "framework/Button.h"
#include "framework/FormBuilder.h"
#include "framework/Memo.h"
#include "framework/StandardClasses.h"
#include "framework/Resources.h"
#include "framework/streaming/FormStream.h"

using namespace Framework;

namespace {

std::string Unit1Text()
{
    std::ifstream File(ROWMIRROR_UNIT1_FORM);
    std::stringstream Text;
    Text << File.rdbuf();
    return Text.str();
}

std::string Replaced(std::string Text, const std::string& From, const std::string& To)
{
    auto At = Text.find(From);
    EXPECT_NE(At, std::string::npos) << From;
    if (At != std::string::npos)
        Text.replace(At, From.size(), To);
    return Text;
}

// Compiles a text definition and builds a TForm1 from the binary stream as
// the application does; returns the message of the one exception raised.
template <class TRoot = TForm1>
std::string BuildError(const std::string& Text, const TClassRegistry& Classes = StandardClasses())
{
    TFakePlatform Platform;
    TApplication App(Platform);
    auto Form = std::make_unique<TRoot>(&App);
    try {
        auto Stream = WriteFormBinary(ParseFormText(Text, "Unit1.form"));
        BuildForm(*Form, ReadFormBinary(Stream), Classes);
    } catch (const EFormError& E) {
        return E.Message();
    }
    return "no error";
}

} // namespace

TEST(FormDefinitionErrors, NameTheObjectPropertyAndProblem)
{
    struct Case {
        const char* What;
        std::string From, To;
        std::string Expected;
    };
    const Case Cases[] = {
        {"unknown class", "object Memo1: TMemo", "object Memo1: TListBox", "Error reading Memo1 (byte"},
        {"unknown property", "    ScrollBars = ssVertical\n    TabOrder = 1", "    Sorted = True\n    TabOrder = 1",
         "Error reading Memo1.Sorted (byte"},
        {"integer for a string", "Caption = 'Button1'", "Caption = 12", "Error reading Button1.Caption"},
        {"string for an integer", "  Left = 192", "  Left = '192'", "Error reading Form1.Left"},
        {"integer out of range", "  Top = 114", "  Top = 4294967296", "Error reading Form1.Top"},
        {"unknown enumeration value", "ScrollBars = ssVertical\n    TabOrder = 1",
         "ScrollBars = ssDiagonal\n    TabOrder = 1", "Error reading Memo1.ScrollBars"},
        {"unknown colour", "Color = clBtnFace", "Color = clPuce", "Error reading Form1.Color"},
        {"unknown font style", "Font.Style = []", "Font.Style = [fsBlinking]", "Error reading Form1.Font.Style"},
        {"unknown method", "OnClick = Button1Click", "OnClick = Button2Click", "Error reading Button1.OnClick"},
        {"lines that are not strings", "      'Memo1')", "      1)", "Error reading Memo1.Lines.Strings"},
        {"wrong root class", "object Form1: TForm1", "object Form1: TForm2", "Error reading Form1"},
        {"field of the wrong class", "object Memo2: TMemo", "object Memo2: TButton", "Error reading Memo2"},
        {"duplicate name", "object Memo2: TMemo", "object Memo1: TMemo", "Error reading Memo1"},
        {"missing control", "object Memo2: TMemo", "object Memo3: TMemo", "component Memo2 is missing"},
        {"abstract class", "object Memo1: TMemo", "object Memo1: TWinControl", "class TWinControl not found"},
        {"a child inside a button", "    OnClick = Button1Click\n  end",
         "    OnClick = Button1Click\n    object Inner: TMemo\n    end\n  end", "Button1 cannot hold"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        std::string Message = BuildError(Replaced(Unit1Text(), C.From, C.To));
        EXPECT_NE(Message.find(C.Expected), std::string::npos) << Message;
        EXPECT_NE(Message.find("(byte "), std::string::npos) << Message;
    }
    EXPECT_EQ(BuildError(Unit1Text()), "no error");
}

namespace {

// A memo and a form whose Loaded fails, as one that checks its properties
// once all are read might.
class TRefusingMemo : public TMemo {
    COMPONENT_CLASS(TRefusingMemo, TMemo)

public:
    using TMemo::TMemo;
    void Loaded() override { throw EComponentError("the lines do not add up"); }
};

const TClassInfo& TRefusingMemo::StaticClass()
{
    static const TClassInfo Info = DescribeClass<TRefusingMemo>();
    return Info;
}

class TRefusingForm1 : public TForm1 {
    COMPONENT_CLASS(TRefusingForm1, TForm1)

public:
    using TForm1::TForm1;
    void Loaded() override { throw EComponentError("the form does not add up"); }
};

const TClassInfo& TRefusingForm1::StaticClass()
{
    static const TClassInfo Info = DescribeClass<TRefusingForm1>();
    return Info;
}

// Where the binary stream of Text holds the object of the given class and name.
std::size_t ObjectOffset(const std::string& Text, const std::string& ClassName, const std::string& Name)
{
    auto Stream = WriteFormBinary(ParseFormText(Text, "Unit1.form"));
    std::string Record = char(ClassName.size()) + ClassName + char(Name.size()) + Name;
    auto At = std::search(Stream.begin(), Stream.end(), Record.begin(), Record.end());
    EXPECT_NE(At, Stream.end()) << Record;
    return static_cast<std::size_t>(At - Stream.begin());
}

// Where the binary stream of Text holds the property of that name.
std::size_t PropertyOffset(const std::string& Text, const std::string& Name)
{
    auto Stream = WriteFormBinary(ParseFormText(Text, "Unit1.form"));
    std::string Record = char(Name.size()) + Name;
    auto At = std::search(Stream.begin(), Stream.end(), Record.begin(), Record.end());
    EXPECT_NE(At, Stream.end()) << Record;
    return static_cast<std::size_t>(At - Stream.begin());
}

} // namespace

// Values that fit 32 bits but that no form means (a vast text height that
// scales the controls to nothing, a font as high as the integer allows)
// are refused where they stand; the bounds themselves are accepted.
TEST(FormDefinitionErrors, ValuesOutsideWhatAFormMeansAreRefusedAtTheirByte)
{
    struct Case {
        std::string From, To;
        std::string Refused; // empty: accepted
    };
    const Case Cases[] = {
        {"TextHeight = 13", "TextHeight = 2147483647", "Form1.TextHeight: Integer 2147483647 is out of range 0..1000"},
        {"TextHeight = 13", "TextHeight = 1001", "Form1.TextHeight: Integer 1001 is out of range 0..1000"},
        {"TextHeight = 13", "TextHeight = -1", "Form1.TextHeight: Integer -1 is out of range 0..1000"},
        {"TextHeight = 13", "TextHeight = 1000", ""},
        {"TextHeight = 13", "TextHeight = 0", ""},
        {"PixelsPerInch = 96", "PixelsPerInch = 10001",
         "Form1.PixelsPerInch: Integer 10001 is out of range 0..10000"},
        {"PixelsPerInch = 96", "PixelsPerInch = -96", "Form1.PixelsPerInch: Integer -96 is out of range 0..10000"},
        {"PixelsPerInch = 96", "PixelsPerInch = 10000", ""},
        {"Font.Height = -11", "Font.Height = -2147483648",
         "Form1.Font.Height: Integer -2147483648 is out of range -1000..1000"},
        {"Font.Height = -11", "Font.Height = 2147483647",
         "Form1.Font.Height: Integer 2147483647 is out of range -1000..1000"},
        {"Font.Height = -11", "Font.Height = -1000", ""},
        {"Font.Height = -11", "Font.Height = 1000", ""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.To);
        const std::string Text = Replaced(Unit1Text(), C.From, C.To);
        if (C.Refused.empty()) {
            EXPECT_EQ(BuildError(Text), "no error");
            continue;
        }
        const std::string Name = C.To.substr(0, C.To.find(' '));
        const auto Colon = C.Refused.find(": ");
        EXPECT_EQ(BuildError(Text), "Error reading " + C.Refused.substr(0, Colon) + " (byte " +
                                        std::to_string(PropertyOffset(Text, Name)) + ")" + C.Refused.substr(Colon));
    }
}

// Loaded runs once the whole tree is in; what it raises still points at the
// object it came from.
TEST(FormDefinitionErrors, AFailedLoadedNamesItsObjectAndWhereItStarts)
{
    const TClassRegistry Classes{&TButton::StaticClass(), &TMemo::StaticClass(), &TRefusingMemo::StaticClass()};
    const std::string Child = Replaced(Unit1Text(), "object Memo2: TMemo", "object Memo2: TRefusingMemo");
    EXPECT_EQ(BuildError(Child, Classes),
              "Error reading Memo2 (byte " + std::to_string(ObjectOffset(Child, "TRefusingMemo", "Memo2"))
                  + "): the lines do not add up");

    const std::string Root = Replaced(Unit1Text(), "object Form1: TForm1", "object Form1: TRefusingForm1");
    EXPECT_EQ(BuildError<TRefusingForm1>(Root),
              "Error reading Form1 (byte " + std::to_string(ObjectOffset(Root, "TRefusingForm1", "Form1"))
                  + "): the form does not add up");
}

// Every prefix of the real stream is a broken stream, refused by the reader
// before any component is made.
TEST(FormDefinitionErrors, EveryTruncationOfTheRealDefinitionFailsCleanly)
{
    TFakePlatform Platform;
    auto Data = FindResourceData(Platform, "RCDATA", "TFORM1");
    TApplication App(Platform);
    for (std::size_t Length = 0; Length < Data.size(); ++Length) {
        auto Form = std::make_unique<TForm1>(&App);
        EXPECT_THROW(BuildForm(*Form, ReadFormBinary(Data.first(Length)), StandardClasses()), Exception)
            << "cut at " << Length;
    }
}

namespace {

// Each property of the tree in turn, by its object and index.
std::vector<std::pair<TFormObject*, std::size_t>> EveryProperty(TFormObject& Object)
{
    std::vector<std::pair<TFormObject*, std::size_t>> All;
    for (std::size_t I = 0; I < Object.Properties.size(); ++I)
        All.emplace_back(&Object, I);
    for (TFormObject& Child : Object.Children)
        for (auto Found : EveryProperty(Child))
            All.push_back(Found);
    return All;
}

} // namespace

// A definition that breaks at any property fails in the builder with part
// of the form made: the controls before it exist, fields are filled, events
// bound. Destroying that half-built form is clean (the sanitizer build
// checks for leaks and dangling pointers).
TEST(FormDefinitionErrors, AFormThatBreaksHalfWayIsDestroyedCleanly)
{
    TFakePlatform Platform;
    const TFormObject Real = ReadFormBinary(FindResourceData(Platform, "RCDATA", "TFORM1"));
    TApplication App(Platform);
    TFormObject Probe = Real;
    const std::size_t Count = EveryProperty(Probe).size();
    int Components = 0;
    for (std::size_t At = 0; At < Count; ++At) {
        TFormObject Broken = Real;
        auto [Object, Index] = EveryProperty(Broken)[At];
        Object->Properties[Index].Name = "Bogus";
        SCOPED_TRACE(Object->Name + " property " + std::to_string(Index));
        auto Form = std::make_unique<TForm1>(&App);
        try {
            BuildForm(*Form, Broken, StandardClasses());
            ADD_FAILURE() << "built without an error";
        } catch (const EFormError& E) {
            EXPECT_EQ(E.Object(), Object->Name);
            EXPECT_EQ(E.Property(), "Bogus");
        }
        Components = Form->ComponentCount();
        Form.reset();
    }
    // The last property broken is Memo2's: every control was made by then.
    EXPECT_EQ(Components, 3);
    EXPECT_TRUE(Platform.Controls.empty());
}

namespace {

// A form whose definition is not in the executable.
class TMissingForm : public TForm {
    COMPONENT_CLASS(TMissingForm, TForm)

public:
    using TForm::TForm;
};

const TClassInfo& TMissingForm::StaticClass()
{
    static const TClassInfo Info = DescribeClass<TMissingForm>();
    return Info;
}

} // namespace

TEST(FormDefinitionErrors, AFormThatCannotBeCreatedLeavesNothingBehind)
{
    TFakePlatform Platform;
    TApplication App(Platform);
    TMissingForm* Missing = reinterpret_cast<TMissingForm*>(&App); // anything but null
    try {
        App.CreateForm(Missing);
        FAIL() << "created a form without a definition";
    } catch (const EResNotFound& E) {
        EXPECT_NE(E.Message().find("TMISSINGFORM"), std::string::npos) << E.Message();
    }
    EXPECT_EQ(Missing, nullptr);
    EXPECT_EQ(App.ComponentCount(), 0);
    EXPECT_EQ(App.MainForm(), nullptr);
    EXPECT_TRUE(Platform.Controls.empty());
}

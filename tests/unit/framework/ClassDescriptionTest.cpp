#include <gtest/gtest.h>

#include <algorithm>

#include "FakePlatform.h"
#include "forms/Unit1.h"
#include "framework/ApplicationScope.h"
#include "framework/PropertyValues.h"

using namespace Framework;

namespace {

// A form class that forgot its COMPONENT_CLASS line would read TForm's
// resource; CreateForm and DescribeClass refuse it at compile time.
class TForgetfulForm : public TForm {
public:
    using TForm::TForm;
};
static_assert(!DeclaresOwnClass<TForgetfulForm>);
static_assert(DeclaresOwnClass<TForm1>);

// Inside a form class the global application is reachable by its name.
class TQuittingForm : public TForm {
    COMPONENT_CLASS(TQuittingForm, TForm)

public:
    using TForm::TForm;
    void Quit() { Application->Terminate(); }
};

const TClassInfo& TQuittingForm::StaticClass()
{
    static const TClassInfo Info = DescribeClass<TQuittingForm>();
    return Info;
}

// A class's properties are a table of constants that nothing makes at
// start-up; a function object that needs constructing would not compile here.
constexpr TPropertyInfo Left = Property<&TControl::Left, &TControl::SetLeft>("Left");
static_assert(Left.Name == "Left" && Left.Order == TWriteOrder::ByName);
constexpr TPropertyInfo OnClick = Property<TButton, TNotifyEvent>(
    "OnClick", [](const TButton& C) { return C.OnClick; }, [](TButton& C, TNotifyEvent V) { C.OnClick = V; });
static_assert(OnClick.Order == TWriteOrder::Event);

std::vector<std::string_view> WriteOrder(const TClassInfo& Class)
{
    std::vector<std::string_view> Names;
    for (const TPropertyInfo* Property : Class.PropertiesInWriteOrder())
        Names.push_back(Property->Name);
    return Names;
}

} // namespace

TEST(ClassDescription, NameBaseAndFactoryComeFromTheClassLine)
{
    EXPECT_EQ(TForm1::StaticClass().Name(), "TForm1");
    EXPECT_EQ(TForm1::StaticClass().Parent(), &TForm::StaticClass());
    EXPECT_EQ(TMemo::StaticClass().Parent(), &TWinControl::StaticClass());
    EXPECT_EQ(TComponent::StaticClass().Parent(), nullptr);
    EXPECT_TRUE(TMemo::StaticClass().CanCreate());
    EXPECT_FALSE(TWinControl::StaticClass().CanCreate()); // abstract
    EXPECT_FALSE(TApplication::StaticClass().CanCreate()); // needs a platform
}

TEST(ClassDescription, PropertiesAreWrittenPositionFirstThenByNameThenEvents)
{
    EXPECT_EQ(WriteOrder(TButton::StaticClass()),
              (std::vector<std::string_view>{"Left", "Top", "Width", "Height", "Caption", "Color", "Enabled",
                                             "Font.Charset", "Font.Color", "Font.Height", "Font.Name",
                                             "Font.Style", "ParentFont", "TabOrder", "TabStop", "Visible",
                                             "OnClick"}));
    // A form redeclares Color to write it always; it is listed once.
    auto Form = WriteOrder(TForm1::StaticClass());
    EXPECT_EQ(std::count(Form.begin(), Form.end(), "Color"), 1);
    EXPECT_EQ(TForm1::StaticClass().FindProperty("color")->Stored, TStored::Always);
    EXPECT_EQ(TMemo::StaticClass().FindProperty("Color")->Stored, TStored::WhenChanged);
}

TEST(ClassDescription, AFormClassReachesTheGlobalApplication)
{
    TFakePlatform Platform;
    TApplicationScope Scope(Platform);
    TQuittingForm Form(nullptr);
    Form.Quit();
    EXPECT_TRUE(Scope.App().Terminated());
}

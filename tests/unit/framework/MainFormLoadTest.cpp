/*
 * Loads the main form from its compiled resource on a fake platform and checks it stage by stage:
 * the raw bytes, the live components CreateForm builds from them, and the native controls present
 * after Show. Tests that need the form call CreateMainForm first, which starts an application and
 * lets CreateForm fill the global Form1. Native state is looked up in the platform by kind once
 * Show has run. The expected geometry comes from Form1Geometry, unscaled.
 */
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "Form1Geometry.h"
#include "forms/Unit1.h"
#include "framework/Application.h"
#include "framework/Resources.h"

using namespace Framework;

namespace {

class MainFormLoad : public ::testing::Test {
protected:
    // Declared before App, so that it is destroyed after the application built on it.
    TFakePlatform Platform;
    std::unique_ptr<TApplication> App;

    void CreateMainForm()
    {
        App = std::make_unique<TApplication>(Platform);
        App->CreateForm(Form1);
        ASSERT_NE(Form1, nullptr);
    }
};

} // namespace

TEST_F(MainFormLoad, TheCompiledDefinitionIsInTheExecutable)
{
    // The names are in lower case here and in upper case where the form is written back; both find
    // the resource, so the lookup ignores case.
    auto Data = FindResourceData(Platform, "rcdata", "tform1");
    // Checked first because the four-byte range below would run past the end of shorter data.
    ASSERT_GE(Data.size(), 4u);
    EXPECT_EQ(std::string(Data.begin(), Data.begin() + 4), "TPF0");
}

TEST_F(MainFormLoad, GivesTheFormItsSettings)
{
    CreateMainForm();
    EXPECT_EQ(Form1->Name(), "Form1");
    EXPECT_EQ(Form1->ClassName(), "TForm1");
    EXPECT_EQ(Form1->BoundsRect(), Form1Geometry::As<TBounds>(Form1Geometry::Form1));
    EXPECT_EQ(Form1->Caption(), "Form1");
    EXPECT_EQ(Form1->Color(), TColor::clBtnFace);
    const TFontData& Font = Form1->Font().Data();
    EXPECT_EQ(Font.Charset, DEFAULT_CHARSET);
    EXPECT_EQ(Font.Color, TColor::clWindowText);
    // The stored height comes through unchanged at 96 dpi; at 120 dpi it would be -14, from 11 *
    // 120 / 96 = 13.75 rounded.
    EXPECT_EQ(Font.Height, -11);
    EXPECT_EQ(Font.Name, "MS Sans Serif");
    EXPECT_EQ(Font.Style, 0);
    EXPECT_FALSE(Form1->OldCreateOrder());
    EXPECT_EQ(Form1->PixelsPerInch(), 96);
    EXPECT_EQ(Form1->TextHeight(), 13);
    EXPECT_EQ(App->MainForm(), Form1);
    EXPECT_EQ(Form1->Owner(), App.get());
}

TEST_F(MainFormLoad, CreatesThreeOwnedChildrenInOrderAndFillsTheFields)
{
    CreateMainForm();
    ASSERT_EQ(Form1->ComponentCount(), 3);
    EXPECT_EQ(Form1->Components(0), Form1->Button1);
    EXPECT_EQ(Form1->Components(1), Form1->Memo1);
    EXPECT_EQ(Form1->Components(2), Form1->Memo2);
    ASSERT_EQ(Form1->ControlCount(), 3);
    for (int I = 0; I < 3; ++I)
        EXPECT_EQ(static_cast<TControl*>(Form1->Components(I))->Parent(), Form1);

    struct Expected {
        TWinControl* Control;
        const char* Name;
        TBounds Bounds;
        int TabOrder;
    };
    const Expected Children[] = {
        {Form1->Button1, "Button1", Form1Geometry::As<TBounds>(Form1Geometry::Button1), 0},
        {Form1->Memo1, "Memo1", Form1Geometry::As<TBounds>(Form1Geometry::Memo1), 1},
        {Form1->Memo2, "Memo2", Form1Geometry::As<TBounds>(Form1Geometry::Memo2), 2},
    };
    for (const Expected& Child : Children) {
        SCOPED_TRACE(Child.Name);
        EXPECT_EQ(Child.Control->Name(), Child.Name);
        EXPECT_EQ(Child.Control->BoundsRect(), Child.Bounds);
        EXPECT_EQ(Child.Control->TabOrder(), Child.TabOrder);
        EXPECT_TRUE(Child.Control->ParentFont());
        EXPECT_EQ(Child.Control->Font().Data(), Form1->Font().Data());
    }
    EXPECT_EQ(Form1->Button1->Caption(), "Button1");
    EXPECT_EQ(Form1->Memo1->ScrollBars(), TScrollStyle::ssVertical);
    EXPECT_EQ(Form1->Memo2->ScrollBars(), TScrollStyle::ssVertical);
    EXPECT_EQ(Form1->Memo1->Lines().ToVector(), std::vector<std::string>{"Memo1"});
    EXPECT_EQ(Form1->Memo2->Lines().ToVector(), std::vector<std::string>{"Memo2"});
}

TEST_F(MainFormLoad, BindsTheButtonToItsHandler)
{
    CreateMainForm();
    ASSERT_TRUE(Form1->Button1->OnClick);
    // Clicked without Show, so the handler has to work on the components alone.
    Form1->Button1->Click();
    EXPECT_EQ(Form1->Memo1->Lines().Count(), 16);
    EXPECT_EQ(Form1->Memo2->Lines()[0], "14");
}

TEST_F(MainFormLoad, ShowingRealisesEverySettingNatively)
{
    CreateMainForm();
    Form1->Show();
    auto Window = Platform.Find("window");
    auto Button = Platform.Find("button");
    auto Memo1 = Platform.Find("memo", 0);
    // The number picks among controls of one kind in the order they were made: 0 is Memo1, 1 is
    // Memo2.
    auto Memo2 = Platform.Find("memo", 1);
    EXPECT_EQ(Window->Bounds, Form1Geometry::As<TBounds>(Form1Geometry::Form1));
    EXPECT_EQ(Window->Caption, "Form1");
    EXPECT_EQ(Window->Color, TColor::clBtnFace);
    EXPECT_TRUE(Window->Visible);
    EXPECT_EQ(Window->TabOrder, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Button->Caption, "Button1");
    EXPECT_EQ(Button->Bounds, Form1Geometry::As<TBounds>(Form1Geometry::Button1));
    EXPECT_EQ(Button->Font.Name, "MS Sans Serif");
    // Natively a line ends in a line break, so the single line Memo1 reads as its name followed by
    // CR LF.
    for (const auto& [Memo, Text] : {std::pair{Memo1, "Memo1\r\n"}, std::pair{Memo2, "Memo2\r\n"}}) {
        EXPECT_EQ(Memo->Text, Text);
        EXPECT_EQ(Memo->ScrollBars, TScrollStyle::ssVertical);
        EXPECT_TRUE(Memo->WordWrap);
        EXPECT_TRUE(Memo->WantReturns);
        EXPECT_FALSE(Memo->WantTabs);
        EXPECT_TRUE(Memo->Visible);
    }
    EXPECT_EQ(Memo2->Bounds, Form1Geometry::As<TBounds>(Form1Geometry::Memo2));
    // Each is drawn once, with its caption or text: never shown first and
    // filled in after.
    for (const auto& Control : {Button, Memo1, Memo2})
        EXPECT_EQ(Control->ChangesWhileShown, 0) << Control->Kind;

    // This click starts at the native button, unlike Button1->Click(), so it also covers the way
    // from the platform's event to OnClick.
    Platform.Click(*Button);
    EXPECT_EQ(Memo1->Text, "1\r\n3\r\n16\r\n14\r\n13\r\n15\r\n2\r\n4\r\n8\r\n6\r\n11\r\n9\r\n12\r\n10\r\n5\r\n7\r\n");
    EXPECT_EQ(Form1->Memo2->Lines().Count(), 16);
    // An ordinary exception in the handler would end in a message box and not reach the test, so
    // the list has to be checked for one.
    EXPECT_TRUE(Platform.MessageBoxes.empty());
}

TEST_F(MainFormLoad, TheIconIsHandedToThePlatform)
{
    CreateMainForm();
    EXPECT_EQ(Platform.ApplicationIcon, "MAINICON");
}

TEST(FindResourceData, RaisesEResNotFoundNamingAMissingResource)
{
    TFakePlatform Platform;
    // EXPECT_THROW alone would not check the message; returning without an exception is reported
    // by ADD_FAILURE.
    try {
        FindResourceData(Platform, "RCDATA", "TFORM9");
        ADD_FAILURE() << "no exception";
    } catch (const EResNotFound& Error) {
        EXPECT_EQ(Error.Message(), "Resource TFORM9 (RCDATA) not found");
    }
}

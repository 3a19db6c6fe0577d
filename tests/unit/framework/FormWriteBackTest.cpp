#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "forms/Unit1.h"
#include "framework/Application.h"
#include "framework/FormWriter.h"
#include "framework/Resources.h"
#include "framework/streaming/FormStream.h"

using namespace Framework;

// The whole loop: the form the executable carries, built as the program
// builds it and written back from the live components, is the same stream.
TEST(FormWriteBack, TheMainFormWritesBackItsOwnDefinition)
{
    TFakePlatform Platform;
    auto Resource = FindResourceData(Platform, "RCDATA", "TFORM1");
    TApplication App(Platform);
    TForm1* Form = nullptr;
    App.CreateForm(Form);
    std::vector<std::uint8_t> Written = WriteFormBinary(FormTreeOf(*Form));
    EXPECT_EQ(Written, std::vector<std::uint8_t>(Resource.begin(), Resource.end()))
        << WriteFormText(FormTreeOf(*Form));
}

// What changes on a live form is what is written: a setting back at its
// default disappears, one changed in code appears, an event set in code has
// no method name and is left out.
TEST(FormWriteBack, WritesWhatDiffersFromAFreshControl)
{
    TFakePlatform Platform;
    TApplication App(Platform);
    TForm1* Form = nullptr;
    App.CreateForm(Form);
    Form->Memo1->SetScrollBars(TScrollStyle::ssNone);
    Form->Memo2->SetWordWrap(false);
    Form->Button1->OnClick = [](TObject*) {};
    Form->Button1->Font().SetHeight(-20);
    std::string Text = WriteFormText(FormTreeOf(*Form));

    auto Section = [&](const std::string& Object) {
        auto Start = Text.find("object " + Object + ":");
        return Text.substr(Start, Text.find("  end", Start) - Start);
    };
    EXPECT_EQ(Section("Memo1").find("ScrollBars"), std::string::npos) << Text;
    EXPECT_NE(Section("Memo2").find("WordWrap = False"), std::string::npos) << Text;
    EXPECT_EQ(Section("Button1").find("OnClick"), std::string::npos) << Text;
    EXPECT_NE(Section("Button1").find("Font.Height = -20"), std::string::npos) << Text;
    EXPECT_NE(Section("Button1").find("Font.Name = 'MS Sans Serif'"), std::string::npos) << Text;
    EXPECT_EQ(Section("Button1").find("ParentFont"), std::string::npos) << Text;
}

// What a screen reader calls each control of the main form: the caption as
// it reads, or the component's name where there is no caption; kept up to
// date when a caption changes after the native control exists.

#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "forms/Unit1.h"
#include "framework/Application.h"

using namespace Framework;

namespace {

class AccessibleNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        App = std::make_unique<TApplication>(Platform);
        App->CreateForm(Form1);
        ASSERT_NE(Form1, nullptr);
        Form1->Show();
    }

    TFakePlatform Platform;
    std::unique_ptr<TApplication> App;
};

TEST_F(AccessibleNames, EveryControlHasOneWhenShown)
{
    EXPECT_EQ(Platform.Find("window")->AccessibleName, "Form1");
    EXPECT_EQ(Platform.Find("button")->AccessibleName, "Button1");
    EXPECT_EQ(Platform.Find("memo", 0)->AccessibleName, "Memo1");
    EXPECT_EQ(Platform.Find("memo", 1)->AccessibleName, "Memo2");
}

TEST_F(AccessibleNames, FollowTheCaption)
{
    struct TCase {
        const char* Caption;
        const char* ButtonReads;
    } Cases[] = {
        {"&Mirror", "Mirror"},
        {"Save && E&xit", "Save & Exit"},
        {"Trailing&", "Trailing"},
        {"&", "Button1"},
        {"", "Button1"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Caption);
        Form1->Button1->SetCaption(Case.Caption);
        EXPECT_EQ(Platform.Find("button")->AccessibleName, Case.ButtonReads);
    }

    // A form's caption has no accelerator keys.
    Form1->SetCaption("Rows & mirrors");
    EXPECT_EQ(Platform.Find("window")->AccessibleName, "Rows & mirrors");
    Form1->SetCaption("");
    EXPECT_EQ(Platform.Find("window")->AccessibleName, "Form1");
}

} // namespace

#include <gtest/gtest.h>

#include <memory>

#include "FakePlatform.h"
#include "framework/Application.h"
#include "framework/ApplicationScope.h"
#include "framework/Button.h"
#include "framework/Memo.h"

using namespace Framework;

// A native control lives inside its parent's window, so it moves with its
// component: made anew in the new parent, destroyed with the old one never.

namespace {

class Reparent : public ::testing::Test {
protected:
    TFakePlatform Platform;
    TApplicationScope Scope{Platform};
    TApplication& App = Scope.App();
    std::unique_ptr<TForm> Second = std::make_unique<TForm>(&App);
    std::unique_ptr<TForm> First = std::make_unique<TForm>(&App);
    // Owned here, not by either form, so they outlive the first.
    std::unique_ptr<TButton> Button = std::make_unique<TButton>(nullptr);
    std::unique_ptr<TMemo> Memo = std::make_unique<TMemo>(nullptr);

    void SetUp() override
    {
        First->SetName("First");
        Second->SetName("Second");
        Button->SetCaption("Press");
        Button->SetParent(First.get());
        Memo->SetParent(First.get());
        First->Show();
        Second->Show();
    }
};

} // namespace

TEST_F(Reparent, ControlsMoveToTheNewParentsWindowAndKeepTheirState)
{
    Memo->Lines().SetText("typed\r\n");
    auto OldButton = Platform.Find("button");
    auto OldMemo = Platform.Find("memo");
    const INativeWindow* FirstWindow = OldButton->Parent;

    Button->SetParent(Second.get());
    Memo->SetParent(Second.get());

    EXPECT_TRUE(OldButton->Destroyed);
    EXPECT_TRUE(OldMemo->Destroyed);
    auto NewButton = Platform.Find("button", 1);
    auto NewMemo = Platform.Find("memo", 1);
    EXPECT_NE(NewButton->Parent, FirstWindow);
    EXPECT_EQ(NewButton->Parent, NewMemo->Parent);
    EXPECT_EQ(NewButton->Caption, "Press");
    EXPECT_TRUE(NewButton->Visible);
    EXPECT_EQ(NewMemo->Text, "typed\r\n");
    EXPECT_EQ(Second->ControlCount(), 2);
    EXPECT_EQ(First->ControlCount(), 0);

    // The first form and its window go; the controls are untouched.
    First.reset();
    EXPECT_FALSE(NewButton->Destroyed);
    Memo->Lines().Add("more");
    EXPECT_EQ(NewMemo->Text, "typed\r\nmore\r\n");
}

TEST_F(Reparent, WithoutAParentAControlHasNoNativeControlButKeepsItsLines)
{
    Memo->Lines().SetText("kept");
    Memo->SetParent(nullptr);
    EXPECT_TRUE(Platform.Find("memo")->Destroyed);
    EXPECT_FALSE(Memo->HasNative());
    EXPECT_EQ(Memo->Lines().Text(), "kept\r\n");
    Memo->Lines().Add("offline");
    Memo->SetParent(Second.get());
    EXPECT_EQ(Platform.Find("memo", 1)->Text, "kept\r\noffline\r\n");
}

TEST_F(Reparent, ControlsOfADestroyedParentLoseOnlyTheirNativeControls)
{
    auto OldMemo = Platform.Find("memo");
    Memo->Lines().SetText("still here");
    First.reset();
    EXPECT_TRUE(OldMemo->Destroyed);
    EXPECT_EQ(Memo->Parent(), nullptr);
    EXPECT_EQ(Memo->Lines().Text(), "still here\r\n");
}

TEST_F(Reparent, TabStopTakesAControlOutOfTheKeyboardOrder)
{
    auto NativeButton = Platform.Find("button");
    auto Window = Platform.Find("window");
    const std::vector<int> Order = Window->TabOrder;
    ASSERT_EQ(Order.size(), 2u);
    Button->SetTabStop(false);
    EXPECT_FALSE(NativeButton->TabStop);
    // It keeps its place in the order: Tab from it, once clicked into, goes
    // on to the control after it.
    EXPECT_EQ(Window->TabOrder, Order);
    Button->SetTabStop(true);
    EXPECT_TRUE(NativeButton->TabStop);
    EXPECT_EQ(Window->TabOrder, Order);

    // Made anew elsewhere, it is still no tab stop.
    Button->SetTabStop(false);
    Button->SetParent(Second.get());
    EXPECT_FALSE(Platform.Find("button", 1)->TabStop);
}

// A handler may let go of the very control whose event it runs, or of the
// window that holds it: the native controls are hidden at once and
// destroyed only when the outermost handler has returned.
TEST_F(Reparent, NativeControlsLetGoInAHandlerGoWhenTheOutermostReturns)
{
    auto OldButton = Platform.Find("button");
    auto OldMemo = Platform.Find("memo");
    // The first form was shown first.
    auto FirstWindow = Platform.Find("window", 0);
    ASSERT_EQ(OldButton->Parent, FirstWindow->Native);
    int Clicks = 0;
    Button->OnClick = [&](TObject*) {
        ++Clicks;
        Button->SetParent(Second.get());
        EXPECT_FALSE(OldButton->Destroyed);
        EXPECT_FALSE(OldButton->Visible);
        // A handler run inside this one (an event while an error box is up) is not the outermost.
        Platform.Dispatcher->Dispatch([&] { Memo.reset(); });
        EXPECT_FALSE(OldMemo->Destroyed);
        First.reset();
        EXPECT_FALSE(FirstWindow->Destroyed);
        EXPECT_FALSE(FirstWindow->Visible);
    };
    Platform.Click(*OldButton);
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(OldButton->Destroyed);
    EXPECT_TRUE(OldMemo->Destroyed);
    EXPECT_TRUE(FirstWindow->Destroyed);
    auto NewButton = Platform.Find("button", 1);
    ASSERT_TRUE(NewButton);
    EXPECT_FALSE(NewButton->Destroyed);
    EXPECT_TRUE(NewButton->Visible);

    // Outside handlers there is nothing to wait for.
    Button->SetParent(nullptr);
    EXPECT_TRUE(NewButton->Destroyed);
}

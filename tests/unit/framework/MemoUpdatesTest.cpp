/*
 * Compares what a memo's Lines return with what its native box holds, inside a handler, while an
 * error box is up and after the handler ends. Handlers run through the platform's dispatcher, by
 * Dispatch or by a click on the fake button, and the boxes' write counters tell how often text was
 * really sent. The fixture keeps its application in a TApplicationScope, which makes it the global
 * one; the tests after it use an application outside a scope and watch a scope close.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "forms/Unit1.h"
#include "framework/ApplicationScope.h"
#include "framework/Exception.h"
#include "framework/Memo.h"

using namespace Framework;

// What a handler does to a memo's lines reaches the native box once, when
// the outermost handler returns; reading the lines in between reads what
// the handler wrote.

namespace {

class MemoUpdates : public ::testing::Test {
protected:
    TFakePlatform Platform;
    // Optional, so that SetUp can build it on Platform; coming after Platform, it is also
    // destroyed before it.
    std::optional<TApplicationScope> Scope;
    TApplication* App = nullptr;
    std::shared_ptr<TFakePlatform::TControlState> Box1;
    std::shared_ptr<TFakePlatform::TControlState> Box2;

    void SetUp() override
    {
        App = &Scope.emplace(Platform).App();
        App->CreateForm(Form1);
        Form1->Show();
        Box1 = Platform.Find("memo", 0);
        Box2 = Platform.Find("memo", 1);
    }

    void Dispatch(const std::function<void()>& Handler) { Platform.Dispatcher->Dispatch(Handler); }
    // A write either replaces the whole text or appends to its end, and counts once either way.
    int Updates(const TFakePlatform::TControlState& Box) const { return Box.SetTextCount + Box.AppendTextCount; }
};

} // namespace

TEST_F(MemoUpdates, AClickUpdatesEachBoxOnce)
{
    const int Before1 = Updates(*Box1);
    const int Before2 = Updates(*Box2);
    Platform.Click(*Platform.Find("button"));
    EXPECT_EQ(Updates(*Box1), Before1 + 1);
    EXPECT_EQ(Updates(*Box2), Before2 + 1);
    EXPECT_EQ(Box1->Text, "1\r\n3\r\n16\r\n14\r\n13\r\n15\r\n2\r\n4\r\n8\r\n6\r\n11\r\n9\r\n12\r\n10\r\n5\r\n7\r\n");

    // The same listing again leaves the box alone, and the user's caret with it.
    Platform.Click(*Platform.Find("button"));
    EXPECT_EQ(Updates(*Box1), Before1 + 1);
}

TEST_F(MemoUpdates, ReadingInsideTheHandlerSeesEveryStep)
{
    TStrings& Lines = Form1->Memo1->Lines();
    Dispatch([&] {
        Lines.Clear();
        EXPECT_EQ(Lines.Count(), 0);
        EXPECT_EQ(Lines.Text(), "");
        EXPECT_EQ(Lines.Add("one"), 0);
        EXPECT_EQ(Lines.Add("two\nthree"), 2);
        EXPECT_EQ(Lines.Add(""), 3);
        EXPECT_EQ(Lines.Count(), 4);
        EXPECT_EQ(Lines.Get(1), "two");
        EXPECT_EQ(Lines.Get(3), "");
        EXPECT_EQ(Lines.Text(), "one\r\ntwo\r\nthree\r\n\r\n");
        EXPECT_THROW(Lines.Get(4), EStringListError);
        EXPECT_EQ(Box1->Text, "Memo1\r\n") << "nothing reaches the box before the handler returns";
    });
    EXPECT_EQ(Box1->Text, "one\r\ntwo\r\nthree\r\n\r\n");
}

TEST_F(MemoUpdates, LinesAddedToTheUsersTextAreAppended)
{
    // What the user typed, without a final line break and with a bare LF.
    TFakePlatform::Edit(*Box1, "typed\nby hand");
    const int Sets = Box1->SetTextCount;
    Dispatch([&] {
        TStrings& Lines = Form1->Memo1->Lines();
        EXPECT_EQ(Lines.Count(), 2);
        EXPECT_EQ(Lines.Add("x"), 2);
        EXPECT_EQ(Lines.Add("y"), 3);
    });
    EXPECT_EQ(Box1->SetTextCount, Sets) << "the user's caret and selection stay where they are";
    EXPECT_EQ(Box1->AppendTextCount, 1);
    // Only the end is sent: a line break to close "by hand", then x and y with theirs. The user's
    // bare LF separates lines when read but stays as typed in the box.
    EXPECT_EQ(Box1->Text, "typed\nby hand\r\nx\r\ny\r\n");
    EXPECT_EQ(Form1->Memo1->Lines().ToVector(), (std::vector<std::string>{"typed", "by hand", "x", "y"}));
}

TEST_F(MemoUpdates, AFailedHandlersLinesAreShownWhileTheErrorBoxIsUp)
{
    std::string ShownWithBox;
    // Captured while the box is up, because a look after Dispatch could not tell whether the lines
    // came before it or after.
    Platform.WhileMessageBox = [&] { ShownWithBox = Box1->Text + "|" + Box2->Text; };
    Dispatch([&] {
        Form1->Memo1->Lines().Clear();
        Form1->Memo2->Lines().Clear();
        Form1->Memo1->Lines().Add("1");
        Form1->Memo1->Lines().Add("3");
        throw Exception("Out of memory");
    });
    ASSERT_EQ(Platform.MessageBoxes.size(), 1u);
    EXPECT_EQ(ShownWithBox, "1\r\n3\r\n|");
}

TEST_F(MemoUpdates, WhatEachWayOutOfAHandlerLeavesInTheBox)
{
    struct Case {
        const char* What;
        std::function<void()> Ending;
    };
    const Case Cases[] = {
        {"returns", [] {}},
        {"EAbort, which shows no box", [] { throw EAbort(); }},
        {"an Exception", [] { throw Exception("x"); }},
        {"anything else", [] { throw 1; }},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        Dispatch([&] {
            Form1->Memo2->Lines().Clear();
            Form1->Memo2->Lines().Add(C.What);
            // Whatever is thrown here must stay inside the dispatcher, and the lines changed
            // before it are kept, not rolled back.
            C.Ending();
        });
        EXPECT_EQ(Box2->Text, std::string(C.What) + "\r\n");
    }
}

TEST_F(MemoUpdates, NestedHandlersApplyWhenTheOutermostReturns)
{
    Dispatch([&] {
        Form1->Memo1->Lines().SetText("outer");
        Dispatch([&] { Form1->Memo1->Lines().Add("inner"); });
        // The inner handler has returned, but the outer one is still running, so the box keeps its
        // old text while Lines shows both changes.
        EXPECT_EQ(Box1->Text, "Memo1\r\n");
        EXPECT_EQ(Form1->Memo1->Lines().Text(), "outer\r\ninner\r\n");
    });
    EXPECT_EQ(Box1->Text, "outer\r\ninner\r\n");
}

TEST_F(MemoUpdates, OutsideAnyHandlerChangesApplyAtOnce)
{
    Form1->Memo1->Lines().Add("now");
    EXPECT_EQ(Box1->Text, "Memo1\r\nnow\r\n");
    // SetText turns the lone CR into CR LF and adds no closing line break, where Add ends its line
    // with one.
    Form1->Memo1->Lines().SetText("a\rb");
    EXPECT_EQ(Box1->Text, "a\r\nb");
}

TEST_F(MemoUpdates, AMemoDestroyedInsideAHandlerIsForgotten)
{
    // Without an owner the memo belongs to this pointer alone, so the handler can destroy it while
    // its change is still waiting.
    auto Extra = std::make_unique<TMemo>(nullptr);
    Extra->SetParent(Form1);
    auto ExtraBox = Platform.Find("memo", 2);
    Dispatch([&] {
        Extra->Lines().Add("gone");
        Extra.reset();
        Form1->Memo1->Lines().Add("kept");
    });
    EXPECT_TRUE(ExtraBox->Destroyed);
    EXPECT_EQ(Box1->Text, "Memo1\r\nkept\r\n");
}

// The changes are held by the application that owns the memo's form, whether
// or not it is the process's global one.
TEST(MemoUpdatesOfAnotherApplication, AClickUpdatesEachBoxOnce)
{
    TFakePlatform Platform;
    TApplication App(Platform);
    // Making an application does not make it the global one; with none set, the held changes have
    // to be found without the global pointer.
    ASSERT_EQ(Application, nullptr);
    TForm1* Form = nullptr;
    App.CreateForm(Form);
    Form->Show();
    auto Box = Platform.Find("memo", 0);
    const int Before = Box->SetTextCount + Box->AppendTextCount;
    Platform.Click(*Platform.Find("button"));
    EXPECT_EQ(Box->SetTextCount + Box->AppendTextCount, Before + 1);
}

namespace {

// Notes which application is the global one when it goes.
class TWatchedComponent : public TComponent {
public:
    // Seen is kept by reference and written in the destructor, so the variable has to outlive the
    // component.
    TWatchedComponent(TComponent* AOwner, TApplication*& Seen) : TComponent(AOwner), FSeen(Seen) {}
    ~TWatchedComponent() override { FSeen = Application; }

private:
    TApplication*& FSeen;
};

} // namespace

// What an application owns goes while it is still the global application,
// and the global one is the previous again after.
TEST(ApplicationScope, OwnedComponentsGoWhileTheirApplicationIsTheGlobalOne)
{
    TFakePlatform Platform;
    TApplication* Seen = nullptr;
    TApplication* InScope = nullptr;
    {
        TApplicationScope Scope(Platform);
        InScope = &Scope.App();
        EXPECT_EQ(Application, InScope);
        Scope.App().InsertComponent(std::make_unique<TWatchedComponent>(&Scope.App(), Seen));
    }
    // InScope is only compared, as its application is gone by now. A null Seen would mean the
    // global pointer had been reset too early.
    EXPECT_EQ(Seen, InScope);
    EXPECT_EQ(Application, nullptr);
}

/*
 * Checks ownership, naming, memo lines and font inheritance of the framework's components, with a
 * fake platform standing in for native controls where a memo needs one. The memo tests share a
 * fixture that builds an application, a form and a memo anew for each test; the native box can be
 * inspected only after the form is shown. The other tests build their small trees on the stack, so
 * scope exit does the destroying.
 */
#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "FaultyStrings.h"
#include "forms/MirrorListing.h"
#include "framework/Application.h"
#include "framework/Button.h"
#include "framework/Form.h"
#include "framework/Memo.h"

using namespace Framework;

namespace {

// Counts its instances, to see that owners destroy what they own.
class TCounted : public TComponent {
public:
    explicit TCounted(TComponent* Owner, int& Alive) : TComponent(Owner), FAlive(Alive) { ++FAlive; }
    ~TCounted() override { --FAlive; }

private:
    // A reference to the test's counter, which must outlive every instance because the destructor
    // still writes to it.
    int& FAlive;
};

} // namespace

TEST(TComponent, OwnersDestroyWhatTheyOwnAtAnyDepth)
{
    int Alive = 0;
    {
        TComponent Root(nullptr);
        auto& Child = Root.InsertComponent(std::make_unique<TCounted>(&Root, Alive));
        Child.InsertComponent(std::make_unique<TCounted>(&Child, Alive));
        Root.InsertComponent(std::make_unique<TCounted>(&Root, Alive));
        // Alive counts the grandchild too, while ComponentCount covers direct children only: 3
        // against 2.
        EXPECT_EQ(Alive, 3);
        EXPECT_EQ(Root.ComponentCount(), 2);
    }
    EXPECT_EQ(Alive, 0);
}

TEST(TComponent, NamesAreIdentifiersUniqueAmongSiblings)
{
    TComponent Root(nullptr);
    auto& A = Root.InsertComponent(std::make_unique<TButton>(&Root));
    auto& B = Root.InsertComponent(std::make_unique<TButton>(&Root));
    A.SetName("Button1");
    // Names are compared without regard to case, so "button1" collides with A's "Button1".
    EXPECT_THROW(B.SetName("button1"), EComponentError);
    EXPECT_THROW(B.SetName("1Button"), EComponentError);
    EXPECT_THROW(B.SetName("But ton"), EComponentError);
    // The rule a stored form's names follow, dots aside: a form that reads
    // builds.
    EXPECT_THROW(B.SetName("Panel1.Button2"), EComponentError);
    B.SetName("Gr\u00F6\u00DFe");
    EXPECT_EQ(B.Name(), "Gr\u00F6\u00DFe");
    B.SetName("_Button2");
    EXPECT_EQ(Root.FindComponent("BUTTON1"), &A);
    EXPECT_EQ(Root.FindComponent("_button2"), &B);
    EXPECT_EQ(Root.FindComponent(""), nullptr);
    TComponent Stranger(nullptr);
    // The button was constructed with Stranger as its owner, so Root refuses to take it.
    EXPECT_THROW(Root.InsertComponent(std::make_unique<TButton>(&Stranger)), EComponentError);
}

namespace {

class MemoLines : public ::testing::Test {
protected:
    TFakePlatform Platform;
    TApplication App{Platform};
    TForm& Form = App.InsertComponent(std::make_unique<TForm>(&App));
    TMemo& Memo = Form.InsertComponent(std::make_unique<TMemo>(&Form));

    void SetUp() override { Memo.SetParent(&Form); }
    // Dereferences the lookup directly, so call it only after Form.Show().
    TFakePlatform::TControlState& Native() { return *Platform.Find("memo"); }
};

} // namespace

TEST_F(MemoLines, AreKeptUntilTheNativeBoxExistsThenHandedOver)
{
    Memo.Lines().Add("first");
    Memo.Lines().Add("");
    EXPECT_EQ(Memo.Lines().Count(), 2);
    Form.Show();
    // Each line ends with its own break, so the empty second line is visible as a second "\r\n".
    EXPECT_EQ(Native().Text, "first\r\n\r\n");
    EXPECT_EQ(Memo.Lines().ToVector(), (std::vector<std::string>{"first", ""}));
}

TEST_F(MemoLines, ReadWhatTheUserTyped)
{
    Form.Show();
    TFakePlatform::Edit(Native(), "typed\r\nby hand"); // no final line break, as typed
    EXPECT_EQ(Memo.Lines().ToVector(), (std::vector<std::string>{"typed", "by hand"}));
    // Add returns the new line's index, 2 after two typed lines, and first closes the unfinished
    // "by hand" with a break.
    EXPECT_EQ(Memo.Lines().Add("next"), 2);
    EXPECT_EQ(Native().Text, "typed\r\nby hand\r\nnext\r\n");
    Memo.Lines().Clear();
    EXPECT_EQ(Native().Text, "");
    EXPECT_EQ(Memo.Lines().Count(), 0);
    EXPECT_THROW(Memo.Lines().Get(0), EStringListError);
}

TEST_F(MemoLines, AFaultPartWayKeepsTheLinesAppendedBefore)
{
    Form.Show();
    TStringList Right;
    TFaultyStrings Faulty(Memo.Lines(), 5);
    EXPECT_THROW(ListTableAndMirror(Faulty, Right), Exception);
    // With 5 passed above, four lines reach the memo before the exception, and they stay there.
    EXPECT_EQ(Native().Text, "1\r\n3\r\n16\r\n14\r\n");
    EXPECT_EQ(Right.Count(), 0);
}

namespace {

// A control whose native side refuses any font while Refuse is set.
class TFontRefusingControl : public TControl {
public:
    using TControl::TControl;
    bool Refuse = false;

protected:
    void FontChanged() override
    {
        if (Refuse)
            throw EComponentError("font refused");
    }
};

} // namespace

// Taking over the parent's font must not count as setting one's own, even
// when it fails; a font set afterwards is the control's own again.
TEST(TControl, AParentFontRefusedByTheNativeSideLeavesLaterFontsOwn)
{
    TForm Parent(nullptr);
    // Declared after Parent, so it is destroyed first, while its parent still exists.
    TFontRefusingControl Child(nullptr);
    Child.SetParent(&Parent);
    Child.Refuse = true;
    EXPECT_THROW(Parent.Font().SetHeight(-20), EComponentError);
    EXPECT_TRUE(Child.ParentFont());
    // The height arrived although FontChanged threw.
    EXPECT_EQ(Child.Font().Height(), -20);

    Child.Refuse = false;
    Child.Font().SetHeight(-30);
    EXPECT_FALSE(Child.ParentFont());
    Parent.Font().SetHeight(-40);
    // Still -30: with ParentFont false, the parent's -40 no longer reaches the child.
    EXPECT_EQ(Child.Font().Height(), -30);
}

/*
 * Changes the text of Form1's memo from both sides, as a user in the fake native box and as code
 * through its TStrings, and checks that the lines read back agree. The fixture shows the form and
 * keeps hold of the box. Tests that care about cost note the box's counters of reads, sets and
 * appends, do the work and compare the difference. Handlers run through the platform's dispatcher,
 * since changes made inside one are expected to be readable there at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "forms/Unit1.h"
#include "framework/Application.h"
#include "framework/ApplicationScope.h"
#include "framework/Form.h"
#include "framework/Memo.h"

using namespace Framework;

// A memo's lines are read from the box once and kept until its text
// changes: whatever changes it, the next read sees the change.

namespace {

// Members are public because the cases' lambdas reach them through a MemoLinesCopy&; a test class
// derived from this one could not use protected members that way.
class MemoLinesCopy : public ::testing::Test {
public:
    TFakePlatform Platform;
    std::optional<TApplicationScope> Scope;
    std::shared_ptr<TFakePlatform::TControlState> Box;

    void SetUp() override
    {
        Scope.emplace(Platform);
        Scope->App().CreateForm(Form1);
        Form1->Show();
        Box = Platform.Find("memo", 0);
    }
    void TearDown() override
    {
        Scope.reset();
    }

    TStrings& Lines() { return Form1->Memo1->Lines(); }
    void Dispatch(const std::function<void()>& Handler) { Platform.Dispatcher->Dispatch(Handler); }

    // Every way there is to read the lines, checked against Expected.
    void ExpectLines(const std::vector<std::string>& Expected)
    {
        EXPECT_EQ(Lines().ToVector(), Expected);
        // Stops here on a wrong count, so the loop below does not index past the last line.
        ASSERT_EQ(Lines().Count(), static_cast<int>(Expected.size()));
        for (std::size_t I = 0; I < Expected.size(); ++I)
            EXPECT_EQ(Lines()[static_cast<int>(I)], Expected[I]) << "line " << I;
        EXPECT_EQ(TStrings::SplitLines(Lines().Text()), Expected);
    }
};

std::string Numbered(int Count)
{
    std::string Text;
    for (int I = 0; I < Count; ++I)
        Text += std::to_string(I) + "\r\n";
    return Text;
}

} // namespace

TEST_F(MemoLinesCopy, ReadingEveryLineReadsTheBoxOnce)
{
    TFakePlatform::Edit(*Box, Numbered(1000));
    int Reads = Box->TextReads;
    for (int I = 0; I < Lines().Count(); ++I)
        ASSERT_EQ(Lines()[I], std::to_string(I));
    EXPECT_EQ(Lines().ToVector().size(), 1000u);
    EXPECT_EQ(Lines().Text(), Numbered(1000));
    EXPECT_EQ(Box->TextReads - Reads, 1);

    // In a handler as well, before and after it changes the lines.
    TFakePlatform::Edit(*Box, Numbered(1000));
    Reads = Box->TextReads;
    Dispatch([&] {
        for (int I = 0; I < Lines().Count(); ++I)
            ASSERT_EQ(Lines()[I], std::to_string(I));
        Lines().Add("1000");
        for (int I = 0; I < Lines().Count(); ++I)
            ASSERT_EQ(Lines()[I], std::to_string(I));
    });
    EXPECT_EQ(Box->TextReads - Reads, 1);
}

TEST_F(MemoLinesCopy, EveryChangeOfTheTextIsSeen)
{
    struct TCase {
        const char* Name;
        std::function<void(MemoLinesCopy&)> Change;
        std::vector<std::string> Expected;
    };
    const std::vector<TCase> Cases = {
        {"the user types", [](MemoLinesCopy& T) { TFakePlatform::Edit(*T.Box, "one\r\ntwo\r\nthree"); },
         {"one", "two", "three"}},
        {"the user empties the box", [](MemoLinesCopy& T) { TFakePlatform::Edit(*T.Box, ""); }, {}},
        {"SetText", [](MemoLinesCopy& T) { T.Lines().SetText("a\nb"); }, {"a", "b"}},
        {"Add", [](MemoLinesCopy& T) { T.Lines().Add("three"); }, {"one", "two", "three"}},
        {"Add of two lines", [](MemoLinesCopy& T) { T.Lines().Add("x\ny"); }, {"one", "two", "x", "y"}},
        {"Clear", [](MemoLinesCopy& T) { T.Lines().Clear(); }, {}},
        {"a click", [](MemoLinesCopy& T) { T.Platform.Click(*T.Platform.Find("button")); },
         {"1", "3", "16", "14", "13", "15", "2", "4", "8", "6", "11", "9", "12", "10", "5", "7"}},
        {"a handler that adds, replaces and adds, reading after each",
         [](MemoLinesCopy& T) {
             T.Dispatch([&] {
                 T.Lines().Add("three");
                 EXPECT_EQ(T.Lines().ToVector(), (std::vector<std::string>{"one", "two", "three"}));
                 // There is no line end after q, yet the r added below becomes a line of its own
                 // and not part of "qr".
                 T.Lines().SetText("p\r\nq");
                 EXPECT_EQ(T.Lines().ToVector(), (std::vector<std::string>{"p", "q"}));
                 T.Lines().Add("r");
                 EXPECT_EQ(T.Lines().ToVector(), (std::vector<std::string>{"p", "q", "r"}));
                 EXPECT_EQ(T.Lines()[2], "r");
             });
         },
         {"p", "q", "r"}},
        {"a handler, then the user",
         [](MemoLinesCopy& T) {
             T.Dispatch([&] { T.Lines().Add("three"); });
             T.ExpectLines({"one", "two", "three"});
             // The text left by the handler ends in a line end, so "four" typed behind it is a
             // fourth line. The check before this edit fills the copy that the edit must make
             // stale.
             TFakePlatform::Edit(*T.Box, T.Box->Text + "four");
         },
         {"one", "two", "three", "four"}},
        {"a box made anew, then typed in",
         [](MemoLinesCopy& T) {
             Form1->Memo1->SetParent(nullptr);
             Form1->Memo1->SetParent(Form1);
             T.Box = T.Platform.Controls.back();
             ASSERT_EQ(T.Box->Kind, "memo");
             TFakePlatform::Edit(*T.Box, "new\r\n");
         },
         {"new"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Find() counts destroyed controls too, so index 0 is the first box even after a case has
        // replaced it. The case that makes the box anew therefore has to stay last.
        Box = Platform.Find("memo", 0);
        TFakePlatform::Edit(*Box, "one\r\ntwo\r\n");
        // Reading first makes the lines hold a copy; without it the check after the change could
        // pass on a first read and prove nothing about stale lines.
        ExpectLines({"one", "two"});
        Case.Change(*this);
        ExpectLines(Case.Expected);
    }
}

// The box is read for what the lines do not know, and only then: not to
// see that a text of another length differs, nor after each line the
// lines themselves added.
TEST_F(MemoLinesCopy, TheBoxIsReadOnlyForWhatTheLinesDoNotKnow)
{
    TFakePlatform::Edit(*Box, Numbered(100'000));
    int Reads = Box->TextReads;
    // Taken once for both clicks: the difference is 1 after the first and still 1 after the
    // second, which finds its text already there.
    const int Sets = Box->SetTextCount;
    Platform.Click(*Platform.Find("button"));
    EXPECT_EQ(Box->TextReads - Reads, 0) << "a click after a long paste";
    EXPECT_EQ(Box->SetTextCount - Sets, 1);
    Reads = Box->TextReads;
    Platform.Click(*Platform.Find("button"));
    EXPECT_EQ(Box->TextReads - Reads, 1) << "the same length may be the same text";
    EXPECT_EQ(Box->SetTextCount - Sets, 1);

    TFakePlatform::Edit(*Box, "typed");
    Reads = Box->TextReads;
    const int Appends = Box->AppendTextCount;
    for (int I = 0; I < 100; ++I)
        Lines().Add(std::to_string(I));
    EXPECT_EQ(Box->TextReads - Reads, 1) << "the user's text, once, before the first line added";
    EXPECT_EQ(Box->AppendTextCount - Appends, 100);
    ExpectLines([] {
        std::vector<std::string> Expected{"typed"};
        for (int I = 0; I < 100; ++I)
            Expected.push_back(std::to_string(I));
        return Expected;
    }());
    // Reading back all 101 lines, "typed" and 0 to 99, costs nothing more: the copy was kept in
    // step with each Add.
    EXPECT_EQ(Box->TextReads - Reads, 1);
}

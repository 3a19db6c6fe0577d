// A program whose main form's definition is damaged: the user gets one
// error box and, once it is dismissed, the program ends; the form never shows.

#include <gtest/gtest.h>

#include "Session.h"

namespace {

std::string Titles(const std::vector<TMapRecorder::TMapped>& Mapped)
{
    std::string Text;
    for (const auto& Window : Mapped)
        Text += "\"" + Window.Title + "\" ";
    return Text;
}

TEST(TCorruptFormTest, OneErrorBoxThenACleanExit)
{
    TSession Session;
    Session.Start(ROWMIRROR_CORRUPT_EXE);
    TChildProcess& Program = *Session.Program;

    ASSERT_TRUE(PollUntil([&] { return !Session.Maps.Poll().empty() || !Program.Running(); }))
        << "nothing showed up: " << Program.Describe();
    ASSERT_TRUE(Program.Running()) << "ended without a word to the user: " << Program.Describe();
    ASSERT_EQ(Session.Maps.Poll().size(), 1u) << Titles(Session.Maps.Poll());
    auto Box = Session.Maps.Poll().front();
    // The application's title: the executable's name.
    EXPECT_EQ(Box.Title, "rowmirror_corrupt_form");

    Session.User.Focus(Box.Id);
    EXPECT_TRUE(Program.Running() && Session.X.Viewable(Box.Id))
        << "the box must hold the program until it is dismissed";

    Session.User.Keys({"Return"});
    // Watch for a second box, or the form, while waiting for the end.
    PollUntil([&] { return !Program.Running() || Session.Maps.Poll().size() > 1; });
    ASSERT_EQ(Session.Maps.Poll().size(), 1u) << Titles(Session.Maps.Poll());
    auto Outcome = Program.WaitStatus();
    ASSERT_TRUE(Outcome) << "still running after the box was dismissed: " << Program.Describe();
    EXPECT_TRUE(ExitedWith(*Outcome, 0)) << Program.Describe();
}

} // namespace

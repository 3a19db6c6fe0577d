#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Session.h"

inline std::string Titles(const std::vector<TMapRecorder::TMapped>& Mapped)
{
    std::string Text;
    for (const auto& Window : Mapped)
        Text += "\"" + Window.Title + "\" ";
    return Text;
}

// What a user sees of a program whose main form can't be made: one error
// box with this title that holds the program until it is dismissed, never
// the form, and then an exit with ExitCode (clean by default). Call it in
// ASSERT_NO_FATAL_FAILURE.
inline void ExpectOneErrorBoxThenACleanExit(TSession& Session, const std::string& Title, int ExitCode = 0)
{
    TChildProcess& Program = *Session.Program;
    ASSERT_TRUE(PollUntil([&] { return !Session.Maps.Poll().empty() || !Program.Running(); }))
        << "nothing showed up: " << Program.Describe();
    ASSERT_TRUE(Program.Running()) << "ended without a word to the user: " << Program.Describe();
    ASSERT_EQ(Session.Maps.Poll().size(), 1u) << Titles(Session.Maps.Poll());
    auto Box = Session.Maps.Poll().front();
    EXPECT_EQ(Box.Title, Title);

    Session.User.Focus(Box.Id);
    EXPECT_TRUE(Program.Running() && Session.X.Viewable(Box.Id))
        << "the box must hold the program until it is dismissed";

    Session.User.Keys({"Return"});
    // Watch for a second box, or the form, while waiting for the end.
    PollUntil([&] { return !Program.Running() || Session.Maps.Poll().size() > 1; });
    ASSERT_EQ(Session.Maps.Poll().size(), 1u) << Titles(Session.Maps.Poll());
    auto Outcome = Program.WaitStatus();
    ASSERT_TRUE(Outcome) << "still running after the box was dismissed: " << Program.Describe();
    EXPECT_TRUE(ExitedWith(*Outcome, ExitCode)) << Program.Describe();
}

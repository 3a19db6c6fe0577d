/*
 * Runs WinMain against a fake platform whose WhileRunning callback takes the place of the message
 * loop. A test puts into it what happens while the program runs, or something to throw out of the
 * loop, and afterwards reads the message boxes and controls that the platform recorded. The exit
 * code is 0 in each case, failed runs included, so the message boxes are what tells them apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "FakePlatform.h"
#include "forms/Unit1.h"
#include "framework/ApplicationScope.h"
#include "framework/ShowCommands.h"
#include "framework/WinMain.h"

using namespace Framework;

namespace {

// The platform start-up's part: an application object around WinMain.
class WinMainFixture : public ::testing::Test {
protected:
    // Outlives the application made in RunWinMain(), so its records can still be read when the run
    // is over.
    TFakePlatform Platform;

    int RunWinMain()
    {
        TApplicationScope Scope(Platform);
        return WinMain(nullptr, nullptr, nullptr, ShowCommand::Normal);
    }
};

} // namespace

TEST_F(WinMainFixture, ANormalRunShowsTheFormAndReturnsZero)
{
    Platform.WhileRunning = [&] {
        Platform.Click(*Platform.Find("button"));
        Platform.RequestClose(*Platform.Find("window"));
    };
    EXPECT_EQ(RunWinMain(), 0);
    EXPECT_EQ(Platform.Find("window")->ShowCount, 1);
    EXPECT_EQ(Platform.Find("memo", 1)->Text.substr(0, 8), "14\r\n16\r\n");
    EXPECT_TRUE(Platform.MessageBoxes.empty());
    // The global form pointer is null again after the run, so tests can use Form1 only inside
    // WhileRunning.
    EXPECT_EQ(Form1, nullptr);
}

TEST_F(WinMainFixture, AnExceptionEscapingTheLoopIsShownOnce)
{
    Platform.WhileRunning = [] { throw EConvertError("Broken beyond repair"); };
    EXPECT_EQ(RunWinMain(), 0);
    ASSERT_EQ(Platform.MessageBoxes.size(), 1u);
    EXPECT_EQ(Platform.MessageBoxes[0].Text, "Broken beyond repair.");
    EXPECT_EQ(Platform.MessageBoxes[0].Caption, "rowmirror");
}

TEST_F(WinMainFixture, AnythingElseEscapingIsShownAsAnEmptyException)
{
    // An int is no exception object and has no message, but the box must still come up.
    Platform.WhileRunning = [] { throw 7; };
    EXPECT_EQ(RunWinMain(), 0);
    ASSERT_EQ(Platform.MessageBoxes.size(), 1u);
    EXPECT_EQ(Platform.MessageBoxes[0].Text, "");
    EXPECT_EQ(Platform.MessageBoxes[0].Caption, "rowmirror");
    EXPECT_EQ(Platform.MessageBoxes[0].Icon, TMessageIcon::Error);
}

// A standard exception is an exception with a message of its own.
TEST_F(WinMainFixture, AStandardExceptionEscapingIsShownWithItsMessage)
{
    struct Case {
        const char* What;
        std::function<void()> Thrower;
        std::string Text;
    };
    // A message gets a full stop when it is shown, but an empty one stays empty instead of
    // becoming ".".
    const Case Cases[] = {
        {"std::bad_alloc", [] { throw std::bad_alloc(); }, "Out of memory."},
        {"std::runtime_error", [] { throw std::runtime_error("Disk on fire"); }, "Disk on fire."},
        {"without a message", [] { throw std::runtime_error(""); }, ""},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        // One platform serves all the cases; without clearing, the second would find two boxes.
        Platform.MessageBoxes.clear();
        Platform.WhileRunning = C.Thrower;
        EXPECT_EQ(RunWinMain(), 0);
        ASSERT_EQ(Platform.MessageBoxes.size(), 1u);
        EXPECT_EQ(Platform.MessageBoxes[0].Text, C.Text);
        EXPECT_EQ(Platform.MessageBoxes[0].Caption, "rowmirror");
        EXPECT_EQ(Platform.MessageBoxes[0].Icon, TMessageIcon::Error);
    }
}

TEST_F(WinMainFixture, AFailedStartUpNeverEntersTheLoop)
{
    Platform.MeasureTextHeight = [](const TFontData&) -> int { throw Exception("No fonts at all"); };
    EXPECT_EQ(RunWinMain(), 0);
    EXPECT_EQ(Platform.RunCount, 0);
    ASSERT_EQ(Platform.MessageBoxes.size(), 1u);
    EXPECT_NE(Platform.MessageBoxes[0].Text.find("No fonts at all"), std::string::npos);
    EXPECT_TRUE(Platform.Controls.empty());
}

TEST_F(WinMainFixture, HandlerErrorsStayInsideTheLoop)
{
    Platform.WhileRunning = [&] {
        Form1->Button1->OnClick = [](TObject*) { throw Exception("Handler failed"); };
        Platform.Click(*Platform.Find("button"));
        // The form's own handler is put back, so the second click shows that the loop goes on
        // working after the failure.
        Form1->Button1->OnClick = [](TObject* Sender) { Form1->Button1Click(Sender); };
        Platform.Click(*Platform.Find("button"));
    };
    EXPECT_EQ(RunWinMain(), 0);
    ASSERT_EQ(Platform.MessageBoxes.size(), 1u);
    EXPECT_EQ(Platform.MessageBoxes[0].Text, "Handler failed.");
    EXPECT_EQ(Platform.Find("memo")->Text.substr(0, 6), "1\r\n3\r\n");
}

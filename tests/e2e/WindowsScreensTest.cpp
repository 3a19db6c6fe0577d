// The 64-bit Windows program under Wine on screens other than the default
// one: of higher resolution (LogPixels in the display settings), small, with
// a task bar, with a high-contrast colour scheme, and a move to a monitor of
// another resolution, which Wine cannot make and a hook in a test program
// plays instead (wine/ResolutionChange.cpp); and the long-line box beside
// the system's EDIT at higher resolutions. The plain Win32 program
// (bench/PlainWin32Window.c) runs beside it at each resolution for the
// record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <iostream>
#include <sstream>

#include "Form1Layout.h"
#include "Poll.h"
#include "Session.h"
#include "WindowsGoogleTest.h"
#include "WindowsPrograms.h"

namespace {

// Large enough for the form at 240 dpi: a window may not grow past its screen.
constexpr int LargeScreenWidth = 3840, LargeScreenHeight = 2400;

bool Inside(const TRect& Inner, const TRect& Outer)
{
    return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top &&
           Inner.Left + Inner.Width <= Outer.Left + Outer.Width && Inner.Top + Inner.Height <= Outer.Top + Outer.Height;
}

TRect Inset(const TRect& Rect, int By)
{
    return {Rect.Left + By, Rect.Top + By, Rect.Width - 2 * By, Rect.Height - 2 * By};
}

// What a screenshot and the probe show of a running program's form.
struct TFormView {
    TRect Outer;
    // Window coordinates, as the screenshot has them.
    TRect Client;
    TRect Button;
    TRect Memo1;
    TRect Memo2;
    std::vector<long> TextLengths;

    // Control bounds relative to the client area, which is what the form lays out.
    TRect InClient(const TRect& Control) const
    {
        return {Control.Left - Client.Left, Control.Top - Client.Top, Control.Width, Control.Height};
    }
};

TFormView LookAt(TSession& Session, TWindowId Form1)
{
    TFormView View;
    auto Outer = Session.X.RectOf(Form1);
    if (!Outer)
        throw std::runtime_error("the form's window is gone");
    View.Outer = *Outer;
    TProbedForm Probed = Session.WineSession().ProbeForm1();
    auto ToWindow = [&](const TRect& Screen) {
        return TRect{Screen.Left - Outer->Left, Screen.Top - Outer->Top, Screen.Width, Screen.Height};
    };
    View.Client = ToWindow(Probed.Client);
    std::vector<TRect> Edits;
    for (const auto& Control : Probed.Controls) {
        View.TextLengths.push_back(Control.TextLength);
        if (Control.Class == "Button")
            View.Button = ToWindow(Control.Bounds);
        else
            Edits.push_back(ToWindow(Control.Bounds));
    }
    if (Edits.size() != 2)
        throw std::runtime_error("the probe saw " + std::to_string(Edits.size()) + " edit boxes");
    View.Memo1 = Edits[0];
    View.Memo2 = Edits[1];
    return View;
}

// The text part of a box: clear of its edge, left of its scroll bar.
TRect TextArea(const TRect& Memo)
{
    return {Memo.Left + 3, Memo.Top + 3, Memo.Width * 3 / 5, Memo.Height - 6};
}

// The ink of a button's caption, inside the edge and the focus rectangle
// drawn around it.
std::optional<TRect> CaptionInk(TSession& Session, TWindowId Form1, const TFormView& View)
{
    return Session.X.InkBounds(Form1, Inset(View.Button, 4));
}

// The lines of text in a box, each a run of rows with ink; all of a line is
// there when its run is as tall as the others and ends above the box's edge.
void ExpectWholeLines(TSession& Session, TWindowId Form1, const TRect& Memo, std::size_t Lines)
{
    const TRect Area = TextArea(Memo);
    // A thin diagonal ("7") can leave a row with no dark pixel inside a
    // line: rows apart by less than a third of a line are one line.
    std::vector<std::pair<int, int>> Runs;
    for (const auto& [Top, Height] : Session.X.InkLines(Form1, Area)) {
        if (!Runs.empty() &&
            Top - (Runs.back().first + Runs.back().second) < std::max(Height, Runs.back().second) / 3 + 1)
            Runs.back().second = Top + Height - Runs.back().first;
        else
            Runs.emplace_back(Top, Height);
    }
    ASSERT_EQ(Runs.size(), Lines) << "lines of text seen in the box at " << Memo;
    for (const auto& [Top, Height] : Runs) {
        // Round digits stand out a row beyond flat ones at most.
        EXPECT_NEAR(Height, Runs.front().second, 1) << "a line cut short at row " << Top;
        EXPECT_LT(Top + Height, Area.Top + Area.Height) << "the last line reaches the box's edge";
    }
    // Nor is the text cut at the side: no ink on the area's right edge.
    auto Ink = Session.X.InkBounds(Form1, Area);
    ASSERT_TRUE(Ink);
    EXPECT_LT(Ink->Left + Ink->Width, Area.Left + Area.Width);
}

void ExpectCaptionWhole(TSession& Session, TWindowId Form1, const TFormView& View, int TextHeight)
{
    const TRect Interior = Inset(View.Button, 4);
    auto Ink = CaptionInk(Session, Form1, View);
    ASSERT_TRUE(Ink) << "no caption on the button at " << View.Button;
    // The capitals and digits of "Button1" stand as tall as those of "Memo1".
    EXPECT_EQ(Ink->Height, TextHeight) << "caption " << *Ink << " in " << Interior;
    EXPECT_GT(Ink->Left, Interior.Left);
    EXPECT_LT(Ink->Left + Ink->Width, Interior.Left + Interior.Width);
}

// The height of the ink of "Memo1", the initial line of the left box.
int InitialTextHeight(TSession& Session, TWindowId Form1, const TFormView& View)
{
    auto Ink = Session.X.InkBounds(Form1, TextArea(View.Memo1));
    if (!Ink)
        throw std::runtime_error("no text in the left box");
    return Ink->Height;
}

void ClickButton(TSession& Session, TWindowId Form1, const TFormView& View)
{
    Session.User.Click(Form1, View.Button.Left + View.Button.Width / 2, View.Button.Top + View.Button.Height / 2);
}

// What the probe reads of the boxes' text (CR LF line ends) once the listings are in.
long ListingLength(const std::string& Listing)
{
    return static_cast<long>(Listing.size() + std::count(Listing.begin(), Listing.end(), '\n'));
}

bool ListingsShown(TSession& Session, TWindowId Form1)
{
    const TFormView View = LookAt(Session, Form1);
    return View.TextLengths.size() == 3 && View.TextLengths[1] == ListingLength(Form1Layout::Memo1Listing) &&
           View.TextLengths[2] == ListingLength(Form1Layout::Memo2Listing);
}

// WCAG's contrast ratio of two colours (0xRRGGBB).
double Contrast(std::uint32_t A, std::uint32_t B)
{
    auto Luminance = [](std::uint32_t Colour) {
        double Sum = 0;
        const double Weights[] = {0.2126, 0.7152, 0.0722};
        for (int Channel = 0; Channel < 3; ++Channel) {
            const double Value = ((Colour >> (16 - 8 * Channel)) & 0xFF) / 255.0;
            Sum += Weights[Channel] *
                   (Value <= 0.03928 ? Value / 12.92 : std::pow((Value + 0.055) / 1.055, 2.4));
        }
        return Sum;
    };
    const double Lighter = std::max(Luminance(A), Luminance(B));
    const double Darker = std::min(Luminance(A), Luminance(B));
    return (Lighter + 0.05) / (Darker + 0.05);
}

std::uint32_t MostCommon(const std::map<std::uint32_t, int>& Counts)
{
    return std::max_element(Counts.begin(), Counts.end(), [](const auto& A, const auto& B) {
               return A.second < B.second;
           })->first;
}

class TWindowsScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(std::string(ROWMIRROR_FORM_PROBE).empty()) << "no x86_64-w64-mingw32-gcc to build the form probe with";
        Executable = Win64Program().Executable;
        WineSetup::Require(Executable);
    }

    static void Close(TSession& Session, TWindowId Form1)
    {
        Session.X.SendDeleteWindow(Form1);
        auto Outcome = Session.Program->WaitStatus();
        ASSERT_TRUE(Outcome) << "still running after the close request: " << Session.Program->Describe();
        EXPECT_TRUE(ExitedWith(*Outcome, 0)) << Session.Program->Describe();
        ASSERT_TRUE(PollUntil([&] { return Session.X.WindowsNamed("Form1").empty(); }));
    }

    std::string Executable;
};

// At 96 dpi the form is as drawn; at 144, 192 and 240 its text is drawn in a
// scalable face at the height asked for, and the form grows with it to
// within 5 % of the resolution's factor, with every caption and line whole.
TEST_F(TWindowsScreenTest, TextAndFormGrowWithTheResolutionAndNothingIsCutOff)
{
    struct TCase {
        int Dpi;
        double Factor;
    };
    std::ostringstream Table;
    Table << "dpi | rowmirror outer (factor) | text height | plain Win32 outer | text height\n";
    std::map<int, int> TextHeight;
    TSession Session(LargeScreenWidth, LargeScreenHeight);
    for (const TCase Case : {TCase{96, 1.0}, TCase{144, 1.5}, TCase{192, 2.0}, TCase{240, 2.5}}) {
        SCOPED_TRACE(std::to_string(Case.Dpi) + " dpi");
        Session.WineSession().SetLogPixels(Case.Dpi);
        Session.StartWindows(Executable);
        TWindowId Form1 = Session.WaitForWindow("Form1");
        TFormView View = LookAt(Session, Form1);
        if (Case.Dpi == 96) {
            EXPECT_EQ(View.Outer, Form1Layout::Outer);
        } else {
            EXPECT_NEAR(View.Outer.Width, Form1Layout::Outer.Width * Case.Factor,
                        Form1Layout::Outer.Width * Case.Factor * 0.05);
            EXPECT_NEAR(View.Outer.Height, Form1Layout::Outer.Height * Case.Factor,
                        Form1Layout::Outer.Height * Case.Factor * 0.05);
            EXPECT_EQ(View.Outer.Left, Form1Layout::Outer.Left) << "it fits where it was designed to open";
            EXPECT_EQ(View.Outer.Top, Form1Layout::Outer.Top);
        }
        for (const TRect& Control : {View.Button, View.Memo1, View.Memo2})
            EXPECT_TRUE(Inside(Control, View.Client)) << Control << " reaches past the client area " << View.Client;
        TextHeight[Case.Dpi] = InitialTextHeight(Session, Form1, View);
        ExpectCaptionWhole(Session, Form1, View, TextHeight[Case.Dpi]);
        ClickButton(Session, Form1, View);
        ASSERT_TRUE(PollUntil([&] { return ListingsShown(Session, Form1); })) << "no listings after the click";
        ExpectWholeLines(Session, Form1, View.Memo1, 16);
        ExpectWholeLines(Session, Form1, View.Memo2, 16);
        Session.User.Screenshot(Form1, ROWMIRROR_SCREENSHOT_DIR "/e2e-win64-" + std::to_string(Case.Dpi) + "dpi.png");
        Table << Case.Dpi << " | " << View.Outer.Width << "x" << View.Outer.Height << " ("
              << static_cast<double>(View.Outer.Width) / Form1Layout::Outer.Width << ", "
              << static_cast<double>(View.Outer.Height) / Form1Layout::Outer.Height << ") | "
              << TextHeight[Case.Dpi];
        ASSERT_NO_FATAL_FAILURE(Close(Session, Form1));

        // The plain program, for the record: it lays out in fixed pixels.
        if (std::string(ROWMIRROR_PLAIN_WIN32_WINDOW).empty())
            continue;
        Session.StartWindows(ROWMIRROR_PLAIN_WIN32_WINDOW);
        TWindowId Plain = Session.WaitForWindow("Form1");
        TFormView PlainView = LookAt(Session, Plain);
        Table << " | " << PlainView.Outer.Width << "x" << PlainView.Outer.Height << " | "
              << InitialTextHeight(Session, Plain, PlainView) << "\n";
        Session.User.Screenshot(Plain,
                                ROWMIRROR_SCREENSHOT_DIR "/e2e-plain-win64-" + std::to_string(Case.Dpi) + "dpi.png");
        ASSERT_NO_FATAL_FAILURE(Close(Session, Plain));
    }
    // The height of the capitals grows with the resolution, as the system's own text does.
    for (const int Dpi : {144, 192, 240})
        EXPECT_NEAR(TextHeight[Dpi], TextHeight[96] * Dpi / 96.0, TextHeight[96] * Dpi / 96.0 * 0.2) << Dpi << " dpi";
    std::cout << Table.str();
}

struct TWorkAreaCase {
    const char* What;
    int ScreenWidth, ScreenHeight;
    // What a panel tells other programs (_NET_WORKAREA), or nothing.
    std::string WorkArea;
    int Dpi;
    TRect Expected;
};

void PrintTo(const TWorkAreaCase& Case, std::ostream* Out)
{
    *Out << Case.What << ": " << Case.ScreenWidth << "x" << Case.ScreenHeight << ", work area " << (Case.WorkArea.empty() ? "the screen" : Case.WorkArea)
         << ", " << Case.Dpi << " dpi";
}

class TWindowsWorkAreaTest : public TWindowsScreenTest, public testing::WithParamInterface<TWorkAreaCase> {};

// A form that does not fit where it was designed moves, as far as it must,
// into the work area; one larger than it keeps its top-left corner there.
TEST_P(TWindowsWorkAreaTest, TheWholeFrameOpensInsideTheWorkArea)
{
    const TWorkAreaCase& Case = GetParam();
    TSession Session(Case.ScreenWidth, Case.ScreenHeight);
    if (!Case.WorkArea.empty()) {
        TEnvironment Environment;
        Environment.Set("DISPLAY", Session.Server.Display());
        ASSERT_TRUE(ExitedWith(
            RunCommand({"xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA", Case.WorkArea},
                       Environment)
                .Outcome,
            0));
    }
    Session.WineSession().SetLogPixels(Case.Dpi);
    Session.StartWindows(Executable);
    TWindowId Form1 = Session.WaitForWindow("Form1");
    std::optional<TRect> Outer;
    EXPECT_TRUE(PollUntil([&] { return (Outer = Session.X.RectOf(Form1)) && *Outer == Case.Expected; }))
        << "at " << (Outer ? *Outer : TRect{});
    Session.User.Screenshot(Form1, ROWMIRROR_SCREENSHOT_DIR "/e2e-win64-workarea-" + std::string(Case.What) + ".png");
    Close(Session, Form1);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TWindowsWorkAreaTest,
    testing::Values(
        // 192 + 696 is past 800: only the left edge moves.
        TWorkAreaCase{"narrow", 800, 600, "", 96, {104, 114, 696, 480}},
        // A panel takes the bottom 464 rows: only the top moves.
        TWorkAreaCase{"panel", 1280, 1024, "0, 0, 1280, 560", 96, {192, 80, 696, 480}},
        // Panels on the left and at the top.
        TWorkAreaCase{"offset", 1280, 1024, "300, 150, 980, 874", 96, {300, 150, 696, 480}},
        // A work area smaller than the form: its top-left corner shows.
        TWorkAreaCase{"smaller", 1280, 1024, "0, 40, 600, 400", 96, {0, 40, 696, 480}}),
    [](const auto& Info) { return std::string(Info.param.What); });

// The window moves to a monitor of 192 dpi and back: each time its text,
// controls and frame are as at start-up on such a monitor, and a click
// lists the same numbers, each line whole.
TEST_F(TWindowsScreenTest, FollowsAMoveToAMonitorOfAnotherResolutionAndBack)
{
    const TProgramUnderTest Program = WindowsTestProgram("Win64", "rowmirror_resolution_change.exe");
    TSession Session(LargeScreenWidth, LargeScreenHeight);

    struct TLayout {
        TRect Outer, Button, Memo1, Memo2;
        int TextHeight = 0, CaptionHeight = 0;
    };
    auto Layout = [&](TWindowId Form1) {
        const TFormView View = LookAt(Session, Form1);
        auto Caption = CaptionInk(Session, Form1, View);
        return TLayout{View.Outer,
                       View.InClient(View.Button),
                       View.InClient(View.Memo1),
                       View.InClient(View.Memo2),
                       InitialTextHeight(Session, Form1, View),
                       Caption ? Caption->Height : 0};
    };
    auto ExpectSameLayout = [](const TLayout& Got, const TLayout& Wanted) {
        EXPECT_EQ(Got.Outer.Width, Wanted.Outer.Width);
        EXPECT_EQ(Got.Outer.Height, Wanted.Outer.Height);
        EXPECT_EQ(Got.Button, Wanted.Button);
        EXPECT_EQ(Got.Memo1, Wanted.Memo1);
        EXPECT_EQ(Got.Memo2, Wanted.Memo2);
        EXPECT_EQ(Got.TextHeight, Wanted.TextHeight) << "the font's height";
        EXPECT_EQ(Got.CaptionHeight, Wanted.CaptionHeight) << "the button's font";
    };

    std::map<int, TLayout> AtStartup;
    for (int Dpi : {192, 96}) {
        Session.WineSession().SetLogPixels(Dpi);
        Session.StartWindows(Program.Executable);
        TWindowId Form1 = Session.WaitForWindow("Form1");
        AtStartup[Dpi] = Layout(Form1);
        if (Dpi == 96)
            break;
        Close(Session, Form1);
    }
    TWindowId Form1 = Session.WaitForWindow("Form1");
    EXPECT_EQ(AtStartup[96].Outer, Form1Layout::Outer);

    for (int Dpi : {192, 96}) {
        SCOPED_TRACE("moved to " + std::to_string(Dpi) + " dpi");
        Session.WineSession().ChangeResolution(Dpi);
        const TLayout Moved = Layout(Form1);
        ExpectSameLayout(Moved, AtStartup[Dpi]);
        EXPECT_EQ(Moved.Outer.Left, Form1Layout::Outer.Left) << "the top-left corner stays where it was";
        EXPECT_EQ(Moved.Outer.Top, Form1Layout::Outer.Top);
        Session.User.Screenshot(Form1,
                                ROWMIRROR_SCREENSHOT_DIR "/e2e-win64-moved-to-" + std::to_string(Dpi) + "dpi.png");
    }
    // Back at 96 dpi, where it started; then once more at 192, with a click.
    EXPECT_EQ(Session.X.RectOf(Form1), Form1Layout::Outer);
    Session.WineSession().ChangeResolution(192);
    const TFormView View = LookAt(Session, Form1);
    ClickButton(Session, Form1, View);
    ASSERT_TRUE(PollUntil([&] { return ListingsShown(Session, Form1); })) << "no listings after the click";
    ExpectWholeLines(Session, Form1, View.Memo1, 16);
    ExpectWholeLines(Session, Form1, View.Memo2, 16);
    Session.User.Focus(Form1);
    Session.User.Click(Form1, View.Memo1.Left + 20, View.Memo1.Top + View.Memo1.Height - 10);
    EXPECT_EQ(Session.User.CopyFocusedBox(), Form1Layout::Memo1Listing);
    Session.User.Click(Form1, View.Memo2.Left + 20, View.Memo2.Top + View.Memo2.Height - 10);
    EXPECT_EQ(Session.User.CopyFocusedBox(), Form1Layout::Memo2Listing);
    Close(Session, Form1);
}

// A high-contrast scheme whose every role has a colour of its own: the
// boxes take the window colours, the button the button colours, the form
// the button face, each text at least 4.5:1 on its background.
TEST_F(TWindowsScreenTest, AHighContrastSchemeColoursEachControlByItsRole)
{
    constexpr std::uint32_t Window = 0x000000, WindowText = 0xFFFF00, ButtonFace = 0x000080, ButtonText = 0xFFFFFF;
    TSession Session;
    Session.WineSession().SetHighContrastColors({{"Window", "0 0 0"},
                                           {"WindowText", "255 255 0"},
                                           {"ButtonFace", "0 0 128"},
                                           {"ButtonText", "255 255 255"}});
    Session.StartWindows(Executable);
    TWindowId Form1 = Session.WaitForWindow("Form1");
    const TFormView View = LookAt(Session, Form1);
    Session.User.Screenshot(Form1, ROWMIRROR_SCREENSHOT_DIR "/e2e-win64-high-contrast.png");

    // Between the button and the boxes, nothing but the form.
    const TRect FormArea{View.Memo1.Left, View.Button.Top + View.Button.Height + 4, View.Memo1.Width, 10};
    EXPECT_EQ(MostCommon(Session.X.Colours(Form1, FormArea)), ButtonFace);

    struct TRole {
        const char* What;
        TRect Area;
        std::uint32_t Background, Text;
    };
    for (const TRole& Role : {TRole{"Memo1", TextArea(View.Memo1), Window, WindowText},
                              TRole{"Memo2", TextArea(View.Memo2), Window, WindowText},
                              TRole{"Button1", Inset(View.Button, 4), ButtonFace, ButtonText}}) {
        SCOPED_TRACE(Role.What);
        auto Counts = Session.X.Colours(Form1, Role.Area);
        const std::uint32_t Background = MostCommon(Counts);
        EXPECT_EQ(Background, Role.Background);
        Counts.erase(Background);
        ASSERT_FALSE(Counts.empty()) << "no text";
        // The text's own colour, not the form's or another role's.
        const std::uint32_t Text = MostCommon(Counts);
        EXPECT_EQ(Text, Role.Text) << std::hex << Text;
        EXPECT_GE(Contrast(Text, Background), 4.5);
        std::cout << Role.What << ": text " << std::hex << Text << " on " << Background << std::dec << ", contrast "
                  << Contrast(Text, Background) << ":1\n";
    }
    Close(Session, Form1);
}

// At 144 and 192 dpi the form's face is scalable and the EDIT leaves it
// margins: the long-line box beside an EDIT (wine/LongLineBoxParity.cpp)
// still puts its text in the EDIT's rectangle, so a memo that changes its
// box moves no text, and tells a screen reader what the EDIT tells. (Its
// rows there break a unit later than Wine's EDIT breaks a word wider than
// a row, so the scripts and pixels that need the same rows run at 96 dpi.)
TEST(TWindowsLongLineBoxScreenTest, PlacesItsTextAndAnswersAScreenReaderAsTheEditAt144And192Dpi)
{
    TSession Session;
    for (int Dpi : {144, 192}) {
        SCOPED_TRACE(std::to_string(Dpi) + " dpi");
        Session.WineSession().SetLogPixels(Dpi);
        ExpectEveryTestPassed(RunWindowsTests(Session,
                                              WindowsTestProgram("Win64", "win32_backend_tests.exe").Executable,
                                              "TLongLineBoxParityTest.PutsItsTextWhereTheEditDoes:"
                                              "TLongLineBoxParityTest.TellsAScreenReaderWhatTheEditTells"));
    }
}

} // namespace

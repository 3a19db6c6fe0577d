// The program under a colour scheme that Qt follows (qt6ct's, from a
// configuration of the test's own), beside a plain Qt program with the same
// window: the memo's text is read back from the screen, and wherever the
// plain program's text has the contrast the web's guidelines ask for
// (4.5:1), so has the program's, in the same colours. A dark window with
// light text boxes shows whether each control takes its own roles; a
// high-contrast scheme whether each takes its own text colour. The scheme
// set at start, and changed while the program runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Form1Layout.h"
#include "LinuxProgram.h"
#include "Poll.h"
#include "Session.h"

namespace {

using TRgb = std::uint32_t;

// The roles of a palette, in the order qt6ct's colour schemes list them.
enum TRole {
    WindowText, Button, Light, Midlight, Dark, Mid, Text, BrightText, ButtonText, Base, Window, Shadow,
    Highlight, HighlightedText, Link, LinkVisited, AlternateBase, NoRole, ToolTipBase, ToolTipText,
    PlaceholderText, RoleCount
};

struct TScheme {
    const char* Name;
    TRgb Colours[RoleCount];
};

// Dark window and buttons with light text, white boxes with black text.
constexpr TScheme DarkChrome{"DarkChrome",
                             {0xf0f0f0, 0x3c3c3c, 0x5a5a5a, 0x4a4a4a, 0x1e1e1e, 0x2e2e2e, 0x000000,
                              0xffffff, 0xf0f0f0, 0xffffff, 0x2b2b2b, 0x000000, 0x2a82da, 0xffffff,
                              0x2a82da, 0x8a2ada, 0xf0f0f0, 0x000000, 0xffffdc, 0x000000, 0x808080}};
// Black throughout, each kind of text in a colour of its own.
constexpr TScheme HighContrast{"HighContrast",
                               {0xffff00, 0x000000, 0xffffff, 0xc0c0c0, 0x808080, 0x404040, 0xffffff,
                                0xffffff, 0x00ff00, 0x000000, 0x000000, 0x000000, 0x00ffff, 0x000000,
                                0xffff00, 0x00ff00, 0x202020, 0x000000, 0x000000, 0xffffff, 0xc0c0c0}};

double Luminance(TRgb Colour)
{
    auto Channel = [](unsigned Value) {
        double C = Value / 255.0;
        return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Channel(Colour >> 16 & 0xFF) + 0.7152 * Channel(Colour >> 8 & 0xFF) +
           0.0722 * Channel(Colour & 0xFF);
}

double ContrastRatio(TRgb A, TRgb B)
{
    double La = Luminance(A), Lb = Luminance(B);
    return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

std::string Hex(TRgb Colour)
{
    std::ostringstream Out;
    Out << "#" << std::hex;
    Out.width(6);
    Out.fill('0');
    Out << Colour;
    return Out.str();
}

// What the first line of the left box shows: its background (the most
// frequent colour), its text (the pixel that stands out most from it).
struct TMemoText {
    TRgb Background = 0;
    TRgb Ink = 0;
    double Contrast = 1;
};

std::ostream& operator<<(std::ostream& Out, const TMemoText& Seen)
{
    return Out << "text " << Hex(Seen.Ink) << " on " << Hex(Seen.Background) << ", " << Seen.Contrast << ":1";
}

std::optional<TMemoText> ReadMemoText(const TXConnection& X, TWindowId Form1)
{
    using Form1Layout::Memo1;
    // Inside the frame, left of the scroll bar, the height of a line or two.
    const TRect Line{Memo1.Left + 4, Memo1.Top + 4, Memo1.Width - 30, 20};
    std::vector<TRgb> Pixels = X.Pixels(Form1, Line);
    if (Pixels.empty())
        return std::nullopt;
    std::map<TRgb, int> Counts;
    for (TRgb Pixel : Pixels)
        ++Counts[Pixel];
    TMemoText Seen;
    Seen.Background = std::max_element(Counts.begin(), Counts.end(), [](auto& A, auto& B) {
                          return A.second < B.second;
                      })->first;
    for (TRgb Pixel : Pixels)
        if (double Ratio = ContrastRatio(Pixel, Seen.Background); Ratio > Seen.Contrast) {
            Seen.Contrast = Ratio;
            Seen.Ink = Pixel;
        }
    // Some text is drawn: more than a stray pixel or two.
    int Ink = 0;
    for (TRgb Pixel : Pixels)
        Ink += Pixel != Seen.Background;
    if (Ink < 20)
        return std::nullopt;
    return Seen;
}

// Qt's colour schemes through qt6ct, with a configuration of their own.
class TQt6ctConfiguration {
public:
    TQt6ctConfiguration() { std::filesystem::create_directories(FHome.Path() / "qt6ct"); }

    // Nothing: the style's own palette.
    void Use(const TScheme* Scheme) const
    {
        std::ofstream Out(FHome.Path() / "qt6ct" / "qt6ct.conf.new");
        Out << "[Appearance]\nstyle=Fusion\n";
        if (Scheme) {
            auto Path = FHome.Path() / (std::string(Scheme->Name) + ".conf");
            std::ofstream Colours(Path);
            Colours << "[ColorScheme]\n";
            for (const char* Group : {"active_colors", "disabled_colors", "inactive_colors"}) {
                Colours << Group << "=";
                for (int Role = 0; Role < RoleCount; ++Role)
                    Colours << (Role ? ", " : "") << "#ff" << Hex(Scheme->Colours[Role]).substr(1);
                Colours << "\n";
            }
            Out << "custom_palette=true\ncolor_scheme_path=" << Path.string() << "\n";
        } else {
            Out << "custom_palette=false\n";
        }
        Out.close();
        // Whole at once, as a settings tool writes it.
        std::filesystem::rename(FHome.Path() / "qt6ct" / "qt6ct.conf.new", FHome.Path() / "qt6ct" / "qt6ct.conf");
    }

    void AddTo(TEnvironment& Environment) const
    {
        Environment.Set("QT_QPA_PLATFORMTHEME", "qt6ct");
        Environment.Set("XDG_CONFIG_HOME", FHome.Path().string());
    }

private:
    TTempDir FHome;
};

// One program on its own display under a scheme; the scheme may change.
struct TThemedProgram {
    TThemedProgram(const std::string& Executable, const TScheme* Scheme)
    {
        Configuration.Use(Scheme);
        TEnvironment Environment = ProgramEnvironment(Session.Server.Display(), Session.Runtime);
        Configuration.AddTo(Environment);
        Session.Program = std::make_unique<TChildProcess>(std::vector<std::string>{Executable}, Environment);
        Form1 = Session.WaitForWindow("Form1");
    }

    // The memo's text once the window shows the scheme's Window and Base.
    std::optional<TMemoText> ReadUnder(const TScheme& Scheme)
    {
        std::optional<TMemoText> Seen;
        PollUntil([&] {
            return FormBackground() == Scheme.Colours[Window] && (Seen = ReadMemoText(Session.X, Form1)) &&
                   Seen->Background == Scheme.Colours[Base];
        });
        return Seen;
    }

    TRgb FormBackground() const
    {
        std::vector<TRgb> Corner = Session.X.Pixels(Form1, {8, 8, 1, 1});
        return Corner.empty() ? 0 : Corner.front();
    }

    TSession Session;
    TQt6ctConfiguration Configuration;
    TWindowId Form1 = 0;
};

struct TCase {
    const char* Name;
    const TScheme* AtStart;
    const TScheme* Shown;
};

void PrintTo(const TCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TThemeContrastTest : public testing::TestWithParam<TCase> {};

TEST_P(TThemeContrastTest, MemoTextHasThePlainProgramsContrastInTheSchemesColours)
{
    const TCase Case = GetParam();
    const TScheme& Scheme = *Case.Shown;
    auto Read = [&](const std::string& Executable) {
        TThemedProgram Program(Executable, Case.AtStart);
        if (Case.AtStart != Case.Shown) {
            // Drawn under the first scheme before the change.
            EXPECT_TRUE(PollUntil([&] { return ReadMemoText(Program.Session.X, Program.Form1).has_value(); }));
            Program.Configuration.Use(Case.Shown);
        }
        std::optional<TMemoText> Seen = Program.ReadUnder(Scheme);
        return std::make_pair(Seen, Program.FormBackground());
    };

    auto [Ours, OurForm] = Read(LinuxProgram());
    ASSERT_TRUE(Ours) << "the window never showed the scheme's Window " << Hex(Scheme.Colours[Window]) << " and Base "
                      << Hex(Scheme.Colours[Base]) << " with text in the memo; the form shows " << Hex(OurForm);
    RecordProperty("program", testing::PrintToString(*Ours));
    EXPECT_EQ(Hex(OurForm), Hex(Scheme.Colours[Window])) << "the form's background";

    const std::string Plain = ROWMIRROR_PLAIN_QT_EXE;
    double Wanted = 4.5;
    if (!Plain.empty()) {
        auto [Theirs, TheirForm] = Read(Plain);
        ASSERT_TRUE(Theirs) << "the plain Qt program's memo never showed its text";
        RecordProperty("plain", testing::PrintToString(*Theirs));
        EXPECT_EQ(Hex(Ours->Ink), Hex(Theirs->Ink)) << "the text colour the plain Qt program shows";
        EXPECT_EQ(Hex(OurForm), Hex(TheirForm));
        if (Theirs->Contrast < Wanted)
            Wanted = 1;
    }
    EXPECT_EQ(Hex(Ours->Ink), Hex(Scheme.Colours[Text])) << *Ours;
    EXPECT_GE(Ours->Contrast, Wanted) << *Ours;
}

INSTANTIATE_TEST_SUITE_P(Schemes, TThemeContrastTest,
                         testing::Values(TCase{"DarkChromeAtStart", &DarkChrome, &DarkChrome},
                                         TCase{"HighContrastAtStart", &HighContrast, &HighContrast},
                                         TCase{"DarkChromeWhileRunning", nullptr, &DarkChrome}),
                         [](const testing::TestParamInfo<TCase>& Info) { return std::string(Info.param.Name); });

} // namespace

// The Windows programs under Wine, in what only a Windows start-up has: the
// form definition damaged inside the executable itself (both builds), the
// show command that `start` passes on, and the screen resolution from the
// display settings (the 64-bit program). What the program does once it runs
// is checked for both builds alike in MainWindowTest.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

#include "ErrorBoxChecks.h"
#include "Form1Layout.h"
#include "IconFile.h"
#include "Session.h"
#include "WindowsPrograms.h"

namespace {

std::string ReadFile(const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    if (!In)
        throw std::runtime_error("cannot read " + Path.string());
    return std::string(std::istreambuf_iterator<char>(In), {});
}

bool Inside(const TRect& Inner, const TRect& Outer)
{
    return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top &&
           Inner.Left + Inner.Width <= Outer.Left + Outer.Width && Inner.Top + Inner.Height <= Outer.Top + Outer.Height;
}

class TWindowsProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (std::string(ROWMIRROR_FORM_PROBE).empty())
            FAIL() << "no x86_64-w64-mingw32-gcc to build the form probe with";
        Executable = Win64Program().Executable;
    }

    TProbedForm Probe() { return Session.WineSession().ProbeForm1(); }

    void CloseAndExpectCleanExit(TWindowId Form1)
    {
        Session.X.SendDeleteWindow(Form1);
        auto Outcome = Session.Program->WaitStatus();
        ASSERT_TRUE(Outcome) << "still running after the close request: " << Session.Program->Describe();
        EXPECT_TRUE(ExitedWith(*Outcome, 0)) << Session.Program->Describe();
    }

    TSession Session;
    std::string Executable;
};

// A copy of the program, under another name, whose TFORM1 resource is
// damaged right after its signature.
std::filesystem::path CorruptCopy(const std::string& Executable, const TTempDir& Dir, const std::string& Name)
{
    std::string Bytes = ReadFile(Executable);
    std::string Form = ReadFile(ROWMIRROR_FORM_BINARY);
    auto At = Bytes.find(Form);
    if (At == std::string::npos || Bytes.find(Form, At + 1) != std::string::npos)
        throw std::runtime_error("the compiled form is not in " + Executable + " exactly once");
    // The class name's length now claims more than the resource holds.
    std::fill(Bytes.begin() + static_cast<std::ptrdiff_t>(At + 4),
              Bytes.begin() + static_cast<std::ptrdiff_t>(At + Form.size()), '\xff');
    auto Path = Dir.Path() / Name;
    std::ofstream(Path, std::ios::binary) << Bytes;
    return Path;
}

std::uint32_t Little32(const std::string& Bytes, std::size_t At)
{
    std::uint32_t Value = 0;
    for (int I = 3; I >= 0; --I)
        Value = Value << 8 | static_cast<unsigned char>(Bytes.at(At + static_cast<std::size_t>(I)));
    return Value;
}

void PutLittle32(std::string& Bytes, std::size_t At, std::uint32_t Value)
{
    for (std::size_t I = 0; I < 4; ++I)
        Bytes.at(At + I) = static_cast<char>(Value >> (8 * I));
}

// Where the resource directory's data entry of TFORM1 lies in the file: the
// entry holds the form's address in the image and its size, and the
// address comes from the file offset through the section that holds it.
std::size_t FormDataEntry(const std::string& Bytes)
{
    const std::string Form = ReadFile(ROWMIRROR_FORM_BINARY);
    const std::size_t At = Bytes.find(Form);
    const std::size_t Pe = Little32(Bytes, 0x3C);
    const std::size_t Sections = Little32(Bytes, Pe + 6) & 0xFFFF;
    const std::size_t Table = Pe + 24 + (Little32(Bytes, Pe + 20) & 0xFFFF);
    for (std::size_t I = 0; I < Sections; ++I) {
        const std::size_t Section = Table + 40 * I;
        const std::uint32_t Address = Little32(Bytes, Section + 12);
        const std::uint32_t Raw = Little32(Bytes, Section + 20);
        if (At < Raw || At >= Raw + Little32(Bytes, Section + 16))
            continue;
        std::string Entry(8, '\0');
        PutLittle32(Entry, 0, static_cast<std::uint32_t>(At - Raw + Address));
        PutLittle32(Entry, 4, static_cast<std::uint32_t>(Form.size()));
        const std::size_t Found = Bytes.find(Entry);
        if (Found == std::string::npos || Bytes.find(Entry, Found + 1) != std::string::npos)
            break;
        return Found;
    }
    throw std::runtime_error("no single resource data entry for the compiled form");
}

// What a damaged resource directory may say of TFORM1.
enum class TFormEntry { OutsideTheImage, RunningPastTheImage };

// A copy of the program whose TFORM1 data entry points outside the image,
// or at the form but with a size that runs past the image's end.
std::filesystem::path MisplacedFormCopy(const std::string& Executable, const TTempDir& Dir, TFormEntry Damage)
{
    std::string Bytes = ReadFile(Executable);
    const std::size_t Entry = FormDataEntry(Bytes);
    if (Damage == TFormEntry::OutsideTheImage)
        PutLittle32(Bytes, Entry, 0x7FFF0000);
    else
        PutLittle32(Bytes, Entry + 4, 0x7FFF0000);
    auto Path = Dir.Path() / "rowmirror.exe";
    std::ofstream(Path, std::ios::binary) << Bytes;
    return Path;
}

struct TMisplacedCase {
    TProgramUnderTest Program;
    TFormEntry Damage;
};

void PrintTo(const TMisplacedCase& Case, std::ostream* Out)
{
    *Out << (Case.Damage == TFormEntry::OutsideTheImage ? "outside" : "past the end") << " in " << Case.Program.Name;
}

class TWindowsMisplacedFormTest : public TWindowsProgramTest, public testing::WithParamInterface<TMisplacedCase> {};

// The loader maps no more than the image, so the program reads none of it
// and says the form is not there, as for a form that is missing.
TEST_P(TWindowsMisplacedFormTest, OneErrorBoxThenACleanExit)
{
    TTempDir Dir;
    Session.StartWindows(MisplacedFormCopy(GetParam().Program.Executable, Dir, GetParam().Damage).string());
    ASSERT_NO_FATAL_FAILURE(ExpectOneErrorBoxThenACleanExit(Session, "rowmirror"));
}

INSTANTIATE_TEST_SUITE_P(Entries, TWindowsMisplacedFormTest,
                         testing::Values(TMisplacedCase{Win64Program(), TFormEntry::OutsideTheImage},
                                         TMisplacedCase{Win64Program(), TFormEntry::RunningPastTheImage},
                                         TMisplacedCase{Win32Program(), TFormEntry::OutsideTheImage}),
                         [](const auto& Info) {
                             return std::string(Info.param.Damage == TFormEntry::OutsideTheImage ? "Outside"
                                                                                                 : "PastTheEnd") +
                                    "_" + Info.param.Program.Name;
                         });

struct TCorruptCase {
    TProgramUnderTest Program;
    std::string FileName;
    std::string Title;
};

void PrintTo(const TCorruptCase& Case, std::ostream* Out)
{
    *Out << Case.FileName << " from " << Case.Program.Name;
}

class TWindowsCorruptFormTest : public TWindowsProgramTest, public testing::WithParamInterface<TCorruptCase> {};

TEST_P(TWindowsCorruptFormTest, OneErrorBoxTitledByTheFileNameThenACleanExit)
{
    TTempDir Dir;
    Session.StartWindows(CorruptCopy(GetParam().Program.Executable, Dir, GetParam().FileName).string());
    ASSERT_NO_FATAL_FAILURE(ExpectOneErrorBoxThenACleanExit(Session, GetParam().Title));
}

INSTANTIATE_TEST_SUITE_P(Names, TWindowsCorruptFormTest,
                         testing::Values(TCorruptCase{Win64Program(), "rowmirror.exe", "rowmirror"},
                                         TCorruptCase{Win64Program(), "MIRROR.Test.exe", "Mirror"},
                                         // The rest in lower case through the system's own mapping.
                                         TCorruptCase{Win64Program(), "МИР.exe", "Мир"},
                                         TCorruptCase{Win64Program(), "ŁÓDŹ.exe", "Łódź"},
                                         TCorruptCase{Win64Program(), "İSTANBUL.exe", "İstanbul"},
                                         TCorruptCase{Win64Program(), ".hidden.exe", ""},
                                         TCorruptCase{Win32Program(), "rowmirror.exe", "rowmirror"},
                                         TCorruptCase{Win32Program(), "MIRROR.Test.exe", "Mirror"}),
                         [](const auto& Info) {
                             // Test names take ASCII letters and digits only.
                             std::string Name;
                             for (char C : Info.param.FileName)
                                 Name += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
                             return Name + "_" + std::to_string(Info.index) + "_" + Info.param.Program.Name;
                         });

struct TShowCase {
    std::string Option;
    std::string State;
};

// The 64-bit program only: `start` is a Windows program that runs under
// wine64 and would exec Wine's 32-bit loader natively for a 32-bit one,
// which this kernel refuses.
class TWindowsStartStateTest : public TWindowsProgramTest, public testing::WithParamInterface<TShowCase> {};

TEST_P(TWindowsStartStateTest, WindowShowsInTheStateStartAskedFor)
{
    Session.StartWindows(Executable, GetParam().Option);
    TWindowId Form1 = Session.WaitForWindow("Form1");

    EXPECT_EQ(Probe().State, GetParam().State);
    auto Rect = Session.X.RectOf(Form1);
    ASSERT_TRUE(Rect);
    if (GetParam().State == "maximised")
        EXPECT_TRUE(Rect->Left <= 0 && Rect->Top <= 0 && Rect->Left + Rect->Width >= 1280 &&
                    Rect->Top + Rect->Height >= 1024)
            << "a maximised window covers the screen, not " << *Rect;
    else
        EXPECT_TRUE(Rect->Width < Form1Layout::Outer.Width / 2 && Rect->Height < Form1Layout::Outer.Height / 4)
            << "a minimised window is a small bar, not " << *Rect;
    CloseAndExpectCleanExit(Form1);
}

INSTANTIATE_TEST_SUITE_P(ShowCommands, TWindowsStartStateTest,
                         testing::Values(TShowCase{"/max", "maximised"}, TShowCase{"/min", "minimised"}),
                         [](const auto& Info) { return Info.param.State; });

// The program's own icon, in the two sizes the title bar and the task
// switcher show, not the system's default: the 32x32 picture is the icon
// file's, pixel for pixel.
TEST_F(TWindowsProgramTest, WindowOffersTheProgramsIconInBothSizes)
{
    Session.StartWindows(Executable);
    TWindowId Form1 = Session.WaitForWindow("Form1");
    const TIconImage Expected = ProgramIconPicture();
    std::vector<TIconImage> Icons;
    ASSERT_TRUE(PollUntil([&] { return (Icons = Session.X.IconsOf(Form1)).size() >= 2; }))
        << Icons.size() << " pictures of the icon";
    auto Sized = [&](int Side) {
        return std::find_if(Icons.begin(), Icons.end(), [&](const TIconImage& Icon) { return Icon.Width == Side; });
    };
    ASSERT_NE(Sized(16), Icons.end());
    ASSERT_NE(Sized(32), Icons.end());
    EXPECT_EQ(Sized(16)->Height, 16);
    EXPECT_TRUE(Sized(32)->Argb == Expected.Argb) << "the 32x32 picture is not the program's icon";
    CloseAndExpectCleanExit(Form1);
}

// The controls and their text grow with the screen resolution, and the
// window's client area with them: no control reaches past its edge.
TEST_F(TWindowsProgramTest, TextScalesAndNoControlIsCutOffAt120And144Dpi)
{
    std::map<int, int> InkHeight;
    for (int Dpi : {96, 120, 144}) {
        SCOPED_TRACE(std::to_string(Dpi) + " dpi");
        Session.WineSession().SetLogPixels(Dpi);
        Session.StartWindows(Executable);
        TWindowId Form1 = Session.WaitForWindow("Form1");
        auto Outer = Session.X.RectOf(Form1);
        ASSERT_TRUE(Outer);

        TProbedForm Probed = Probe();
        ASSERT_EQ(Probed.Controls.size(), 3u);
        for (const auto& Control : Probed.Controls)
            EXPECT_TRUE(Inside(Control.Bounds, Probed.Client))
                << Control.Class << " at " << Control.Bounds << " reaches past the client area " << Probed.Client;
        EXPECT_TRUE(Inside(Probed.Client, *Outer)) << "client " << Probed.Client << ", window " << *Outer;

        // The ink of "Memo1" in the left box, clear of its edge and scroll bar.
        auto Memo1 = std::min_element(Probed.Controls.begin(), Probed.Controls.end(), [](const auto& A, const auto& B) {
                         return A.Bounds.Left < B.Bounds.Left;
                     })->Bounds;
        TRect Text{Memo1.Left - Outer->Left + 3, Memo1.Top - Outer->Top + 3, Memo1.Width * 3 / 5, Memo1.Height / 3};
        auto Ink = Session.X.InkBounds(Form1, Text);
        ASSERT_TRUE(Ink) << "no text in the left box";
        InkHeight[Dpi] = Ink->Height;
        Session.User.Screenshot(Form1, ROWMIRROR_SCREENSHOT_DIR "/e2e-win64-" + std::to_string(Dpi) + "dpi.png");

        CloseAndExpectCleanExit(Form1);
        ASSERT_TRUE(PollUntil([&] { return Session.X.WindowsNamed("Form1").empty(); }));
    }
    // The fonts come in steps, so the text grows, if not quite in proportion.
    EXPECT_GT(InkHeight[120], InkHeight[96]);
    EXPECT_GT(InkHeight[144], InkHeight[120]);
    std::cout << "Text height in pixels at 96, 120 and 144 dpi: " << InkHeight[96] << ", " << InkHeight[120] << ", "
              << InkHeight[144] << "\n";
}

} // namespace

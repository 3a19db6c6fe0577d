// The Windows executables read as files, the way Windows' loader would:
// the kind of executable, the subsystem, the DLLs it needs, the resources it
// carries and its defences. Needs no display and runs nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

#include "Process.h"
#include "WindowsPrograms.h"

namespace {

struct TTarget {
    std::string Name;
    TProgramUnderTest (*Program)();
    std::string Format;
    std::string Architecture;
    std::string Magic;
    // The build folder, and the address-space layout it may use.
    std::string Build;
    std::uint32_t DllCharacteristics;
};

// The loader may place the image anywhere (and, for 64 bits, anywhere in
// the whole address space), and no data page is executable.
constexpr std::uint32_t DynamicBase = 0x40, HighEntropyVa = 0x20, NxCompat = 0x100;

void PrintTo(const TTarget& Target, std::ostream* Out)
{
    *Out << Target.Name;
}

// DLLs that every Windows installation has.
const std::set<std::string> SystemDlls = {"KERNEL32.DLL", "USER32.DLL",  "GDI32.DLL",    "COMCTL32.DLL",
                                          "OLEACC.DLL",   "OLE32.DLL",   "OLEAUT32.DLL", "MSVCRT.DLL",
                                          "ADVAPI32.DLL", "SHELL32.DLL", "UXTHEME.DLL",  "COMDLG32.DLL",
                                          "SHLWAPI.DLL",  "NTDLL.DLL",   "WS2_32.DLL",   "VERSION.DLL",
                                          "USP10.DLL"};

// Windows ignores case in DLL names, so an import of "KERNEL32.dll" has to match the upper-case
// entry in SystemDlls. The lambda takes unsigned char because toupper is undefined for negative
// values.
std::string Upper(std::string Text)
{
    std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char C) { return std::toupper(C); });
    return Text;
}

// Reads a little-endian number from its last, highest byte down: the bytes 20 01 give 0x01, then
// 0x01 << 8 | 0x20 = 0x120. Size must not exceed 4, the width of the result. A read past the end
// throws from at().
std::uint32_t Little(const std::string& Bytes, std::size_t At, int Size)
{
    std::uint32_t Value = 0;
    for (int I = Size - 1; I >= 0; --I)
        Value = Value << 8 | static_cast<unsigned char>(Bytes.at(At + static_cast<std::size_t>(I)));
    return Value;
}

class TWindowsPeCheckTest : public testing::TestWithParam<TTarget> {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a missing build gives this one
    // message and not a string of tool errors.
    void SetUp() override
    {
        Executable = GetParam().Program().Executable;
        if (!std::filesystem::is_regular_file(Executable))
            FAIL() << Executable << " is missing (scripts/build-windows.sh builds it)";
    }

    // Throws instead of asserting, because GoogleTest's fatal assertions need a function that
    // returns void; an exception still fails the running test.
    std::string Run(std::vector<std::string> Argv)
    {
        TCommandResult Result = RunCommand(Argv, TEnvironment());
        if (!ExitedWith(Result.Outcome, 0))
            throw std::runtime_error(Argv[0] + " failed, " + DescribeStatus(Result.Outcome) + ": " + Result.Stderr);
        return Result.Stdout;
    }

    // Numeric types and ids are passed as decimal text. With --raw the bytes come as they are
    // stored, so the callers parse the resource layouts themselves.
    std::string Resource(const std::string& Type, const std::string& Name)
    {
        return Run({"wrestool", "--extract", "--raw", "--type=" + Type, "--name=" + Name, Executable});
    }

    std::string Executable;
};

TEST_P(TWindowsPeCheckTest, IsAWindowsGuiProgramForItsMachine)
{
    std::string Headers = Run({"objdump", "--file-headers", "--private-headers", Executable});
    // The newline and, below, the comma are part of the match: without the comma, "i386" would
    // also accept "i386:x86-64".
    EXPECT_NE(Headers.find("file format " + GetParam().Format + "\n"), std::string::npos) << Headers;
    EXPECT_NE(Headers.find("architecture: " + GetParam().Architecture + ","), std::string::npos) << Headers;
    EXPECT_TRUE(std::regex_search(Headers, std::regex("\nMagic\\s+" + GetParam().Magic + "\\s"))) << Headers;
    EXPECT_TRUE(std::regex_search(Headers, std::regex("\nSubsystem\\s+00000002\\s+\\(Windows GUI\\)"))) << Headers;

    std::regex Dll("DLL Name: (\\S+)");
    std::set<std::string> Imports;
    for (auto It = std::sregex_iterator(Headers.begin(), Headers.end(), Dll); It != std::sregex_iterator(); ++It)
        Imports.insert(Upper((*It)[1]));
    // Guards the loop below, which would pass without checking anything if the pattern had found
    // no imports.
    EXPECT_TRUE(Imports.count("KERNEL32.DLL") && Imports.count("USER32.DLL")) << "imports seen: " << Imports.size();
    for (const std::string& Import : Imports)
        EXPECT_TRUE(SystemDlls.count(Import)) << Import << " is not a system DLL";
}

TEST_P(TWindowsPeCheckTest, LoadsAtARandomAddressWithNoExecutableData)
{
    std::string Headers = Run({"objdump", "--private-headers", "--section-headers", Executable});
    std::smatch Match;
    ASSERT_TRUE(std::regex_search(Headers, Match, std::regex("\nDllCharacteristics\\s+([0-9a-fA-F]+)"))) << Headers;
    const auto Characteristics = static_cast<std::uint32_t>(std::stoul(Match[1], nullptr, 16));
    EXPECT_EQ(Characteristics & GetParam().DllCharacteristics, GetParam().DllCharacteristics) << Match[0];
    // Without relocations the loader cannot move it, whatever the flag says.
    EXPECT_TRUE(std::regex_search(Headers, std::regex("\n\\s*\\d+ \\.reloc\\s"))) << Headers;
}

// A stripped program has no symbols to show its stack protector by, so two
// witnesses: the executable holds the protector's failure path (libssp's
// message, linked statically), and the build's link map shows that the
// program's own code, not only some library's, calls it.
TEST_P(TWindowsPeCheckTest, ProtectsItsStack)
{
    std::ifstream In(Executable, std::ios::binary);
    std::string Bytes{std::istreambuf_iterator<char>(In), {}};
    EXPECT_NE(Bytes.find("*** stack smashing detected ***"), std::string::npos) << "no stack protector's failure path";

    const std::string MapFile = std::string(ROWMIRROR_WINDOWS_BUILDS) + "/" + GetParam().Build + "/rowmirror.map";
    std::ifstream MapIn(MapFile);
    std::string Map{std::istreambuf_iterator<char>(MapIn), {}};
    ASSERT_FALSE(Map.empty()) << MapFile << " is missing (the Windows build writes it)";
    // The cross reference table: a symbol and the file that defines it, then
    // on lines of their own each file that refers to it. The program's own
    // code, optimised as one, is the link-time optimiser's output (.ltrans).
    const std::string Entry = "\n__stack_chk_fail ";
    const std::size_t At = Map.find(Entry, Map.find("Cross Reference Table"));
    ASSERT_NE(At, std::string::npos) << MapFile << " has no stack protector in its cross references";
    std::istringstream Lines(Map.substr(At + 1, 4096));
    std::string Definer, Callers;
    std::getline(Lines, Definer);
    for (std::string Line; std::getline(Lines, Line) && !Line.empty() && Line[0] == ' ';)
        Callers += Line + "\n";
    EXPECT_NE(Definer.find("libssp.a(ssp.o)"), std::string::npos) << Definer;
    EXPECT_NE(Callers.find(".ltrans"), std::string::npos) << "__stack_chk_fail is called only by\n" << Callers;
}

TEST_P(TWindowsPeCheckTest, CarriesTheCompiledFormAsTform1)
{
    std::string Form = Resource("10", "TFORM1");
    ASSERT_FALSE(Form.empty()) << "no RCDATA resource TFORM1";
    std::ifstream In(ROWMIRROR_FORM_BINARY, std::ios::binary);
    std::string Compiled{std::istreambuf_iterator<char>(In), {}};
    // A form file that cannot be opened also reads as empty, and stops here with its path instead
    // of showing up as a difference.
    ASSERT_FALSE(Compiled.empty()) << ROWMIRROR_FORM_BINARY;
    EXPECT_EQ(Form.substr(0, 4), "TPF0");
    // Compared inside EXPECT_TRUE so that a failure prints the two sizes and not the binary
    // contents.
    EXPECT_TRUE(Form == Compiled) << "TFORM1 differs from " << ROWMIRROR_FORM_BINARY << " (" << Form.size()
                                  << " bytes against " << Compiled.size() << ")";
}

TEST_P(TWindowsPeCheckTest, CarriesMainiconWithA32By32FourBitImage)
{
    // The group lists its images: a 6-byte header, then 14 bytes each:
    // width, height, colours, reserved, planes, bits per pixel, size, id.
    std::string Group = Resource("14", "MAINICON");
    ASSERT_GE(Group.size(), 6u) << "no icon group MAINICON";
    ASSERT_EQ(Little(Group, 2, 2), 1u) << "not an icon group";
    std::size_t Count = Little(Group, 4, 2);
    // The size must fit the count exactly, which keeps the reads of each entry in bounds: two
    // images make 6 + 14 * 2 = 34 bytes.
    ASSERT_EQ(Group.size(), 6 + 14 * Count);
    bool Found = false;
    for (std::size_t I = 0; I < Count; ++I) {
        std::size_t Entry = 6 + 14 * I;
        if (Little(Group, Entry, 1) != 32 || Little(Group, Entry + 1, 1) != 32)
            continue;
        // The image itself: a bitmap header whose bit count is at byte 14.
        std::string Image = Resource("3", std::to_string(Little(Group, Entry + 12, 2)));
        // 40 bytes is a whole bitmap header, so the three reads below stay inside it.
        ASSERT_GE(Image.size(), 40u);
        // The height in an icon's bitmap header counts the colour rows and the mask rows together:
        // 32 + 32 = 64. The depth is taken from this header, not from the group's entry.
        if (Little(Image, 14, 2) == 4 && Little(Image, 4, 4) == 32 && Little(Image, 8, 4) == 64)
            Found = true;
    }
    EXPECT_TRUE(Found) << "no 32x32 image at 4 bits per pixel among " << Count;
}

// Without it the loader would quietly give the program the old-style
// controls and stretch its window as a bitmap on screens above 96 dpi, or
// on a second monitor of another resolution.
TEST_P(TWindowsPeCheckTest, CarriesAManifestAskingForCommonControls6AndPerMonitorDpiAwareness)
{
    std::string Manifest = Resource("24", "1");
    ASSERT_FALSE(Manifest.empty()) << "no manifest resource (type 24, id 1)";
    // Each [^>]* allows further attributes but keeps the match inside one tag. The pattern needs
    // the name to stand before the version.
    EXPECT_TRUE(std::regex_search(
        Manifest, std::regex("<assemblyIdentity[^>]*name=\"Microsoft\\.Windows\\.Common-Controls\"[^>]*"
                             "version=\"6\\.0\\.0\\.0\"")))
        << Manifest;
    // For systems that do not know the dpiAwareness element checked next; those that do prefer it
    // to this one.
    EXPECT_TRUE(std::regex_search(Manifest, std::regex("<dpiAware[^>]*>\\s*true\\s*</dpiAware>"))) << Manifest;
    // Per-monitor version 2 first; systems that do not know it take the next.
    EXPECT_TRUE(std::regex_search(Manifest,
                                  std::regex("<dpiAwareness[^>]*>\\s*PerMonitorV2\\s*,\\s*System\\s*</dpiAwareness>")))
        << Manifest;
}

// The file's details, as Windows shows them: the product as the installer
// names it, the company and copyright as the licence does.
TEST_P(TWindowsPeCheckTest, DetailsNameTheProductAndTheLicencesHolder)
{
    std::string Version = Resource("16", "1");
    ASSERT_FALSE(Version.empty()) << "no version resource (type 16, id 1)";
    // Its names and values are UTF-16, here all ASCII: the high bytes go.
    std::string Text;
    for (std::size_t At = 0; At + 1 < Version.size(); At += 2)
        Text += Version[At];
    std::ifstream License(ROWMIRROR_LICENSE_FILE);
    std::string Copyright;
    while (std::getline(License, Copyright) && !Copyright.starts_with("Copyright "))
        ;
    ASSERT_TRUE(Copyright.starts_with("Copyright ")) << "no copyright line in " << ROWMIRROR_LICENSE_FILE;
    const std::string Holder = std::regex_replace(Copyright, std::regex("^Copyright \\([cC]\\) [0-9, -]+ "), "");
    const struct {
        std::string Name, Value;
    } Details[] = {{"ProductName", "Row Mirror"}, {"CompanyName", Holder}, {"LegalCopyright", Copyright}};
    for (const auto& Detail : Details) {
        // The name, the padding to its value, the value.
        std::size_t At = Text.find(Detail.Name + '\0');
        if (At != std::string::npos)
            At = Text.find_first_not_of('\0', At + Detail.Name.size());
        const std::string Value = At == std::string::npos ? std::string() : Text.substr(At, Text.find('\0', At) - At);
        EXPECT_EQ(Value, Detail.Value) << Detail.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, TWindowsPeCheckTest,
                         testing::Values(TTarget{"Win32", Win32Program, "pei-i386", "i386", "010b", "win32",
                                                 DynamicBase | NxCompat},
                                         TTarget{"Win64", Win64Program, "pei-x86-64", "i386:x86-64", "020b", "win64",
                                                 DynamicBase | HighEntropyVa | NxCompat}),
                         [](const auto& Info) { return Info.param.Name; });

} // namespace

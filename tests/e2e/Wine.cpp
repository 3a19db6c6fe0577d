#include "Wine.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Session.h"

namespace {

const std::string WineLoader = "/usr/lib/wine/wine64";
const std::string WineServer = "/usr/lib/wine/wineserver";
// wine64 re-executes itself through its preloader, which reserves the
// addresses Windows expects before anything else is mapped. Without one the
// kernel puts the loader's heap anywhere in the gigabyte above it, now and
// then over the shared user data page at 0x7ffe0000, and that Wine process
// ends at once ("failed to map the shared user data", status 1).
const std::string WinePreloader64 = "/usr/lib/wine/wine64-preloader";
// Wine's errors only, on stderr: a program that ends before its window
// shows says why. Nothing else of Wine's shows, so a healthy program's
// stderr stays its own.
const std::string WineDebug = "-all,err+all";
// Wine's 32-bit loader, run by qemu-i386 from the preloader, which reserves
// the address space Windows programs expect (without it the loader's own
// reservation never ends under qemu). WINELOADERNOEXEC keeps the loader
// from re-executing itself natively.
const std::string Qemu32 = "/usr/bin/qemu-i386";
const std::string WinePreloader32 = "/usr/lib/wine/wine-preloader";
const std::string WineLoader32 = "/usr/lib/wine/wine";
const std::string WineDllPath32 = "/usr/lib/i386-linux-gnu/wine";

TRect FromEdges(long Left, long Top, long Right, long Bottom)
{
    return {static_cast<int>(Left), static_cast<int>(Top), static_cast<int>(Right - Left),
            static_cast<int>(Bottom - Top)};
}

// What Wine itself picks the loader by: the machine in the PE header.
bool IsPe32(const std::string& Executable)
{
    std::ifstream In(Executable, std::ios::binary);
    unsigned char Dos[0x40] = {};
    if (!In.read(reinterpret_cast<char*>(Dos), sizeof Dos) || Dos[0] != 'M' || Dos[1] != 'Z')
        throw std::runtime_error(Executable + " is not a Windows executable");
    std::uint32_t PeAt = Dos[0x3c] | Dos[0x3d] << 8 | Dos[0x3e] << 16 | static_cast<std::uint32_t>(Dos[0x3f]) << 24;
    unsigned char Header[6] = {};
    if (!In.seekg(PeAt) || !In.read(reinterpret_cast<char*>(Header), sizeof Header) ||
        std::string_view(reinterpret_cast<char*>(Header), 4) != std::string_view("PE\0\0", 4))
        throw std::runtime_error(Executable + " has no PE header");
    const unsigned I386 = 0x14c;
    return (Header[4] | Header[5] << 8) == I386;
}

} // namespace

std::optional<std::string> WineSetup::FromEnvironment(const char* Name)
{
    const char* Value = std::getenv(Name);
    if (!Value || !*Value)
        return std::nullopt;
    return std::string(Value);
}

std::string WineSetup::Prefix()
{
    return FromEnvironment("ROWMIRROR_WINEPREFIX").value_or(ROWMIRROR_WINE_PREFIX);
}

void WineSetup::Require(const std::string& Executable)
{
    if (!std::filesystem::is_directory(Prefix()))
        throw std::runtime_error("no Wine prefix at " + Prefix() +
                                 " (the test fixture e2e.wine_prefix.make makes it: ctest -L windows)");
    if (Executable.empty() || !std::filesystem::is_regular_file(Executable))
        throw std::runtime_error("no Windows program at \"" + Executable +
                                 "\" (scripts/test-windows.sh builds the programs and runs these tests)");
}

TWine::TWine(const std::string& DisplayName, const TTempDir& RuntimeDir)
    : FEnvironment(ProgramEnvironment(DisplayName, RuntimeDir))
{
    FEnvironment.Set("WINEPREFIX", WineSetup::Prefix())
        .Set("WINEARCH", "win64")
        .Set("WINEDEBUG", WineDebug)
        .Set("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d")
        // File names are UTF-8, as on a user's desktop, whatever runs the tests.
        .Set("LC_ALL", "C.UTF-8");
    if (!std::filesystem::exists(WinePreloader64))
        throw std::runtime_error(WinePreloader64 + " is missing (Debian package wine64-preloader)");
    // A server left from an earlier test would still talk to its display.
    StopServer();
    Boot();
}

TWine::~TWine()
{
    try {
        if (FLogPixelsChanged)
            StoreLogPixels(96);
        // The last change first, should a value have changed twice.
        for (auto Before = FStringsBefore.rbegin(); Before != FStringsBefore.rend(); ++Before)
            StoreString(Before->Key, Before->Name, Before->Value);
        StopServer();
    } catch (...) {
        // A destructor has no one to tell; the next session stops it again.
    }
}

void TWine::StopServer()
{
    RunCommand({WineServer, "-k"}, FEnvironment);
    RunCommand({WineServer, "-w"}, FEnvironment);
}

std::vector<std::string> TWine::Command(const std::string& Executable, std::string_view ShowOption)
{
    if (!IsPe32(Executable)) {
        if (ShowOption.empty())
            return {WineLoader, Executable};
        return {WineLoader, "start", "/wait", std::string(ShowOption), "/unix", Executable};
    }
    if (!ShowOption.empty())
        throw std::invalid_argument("`start " + std::string(ShowOption) + "` cannot run a 32-bit program here");
    for (const std::string& Tool : {Qemu32, WinePreloader32, WineLoader32})
        if (!std::filesystem::exists(Tool))
            throw std::runtime_error(Tool +
                                     " is missing (Debian packages qemu-user, wine32:i386, wine32-preloader:i386)");
    // Under qemu the 32-bit ntdll never gets its preferred address, and the
    // loader's channel says so on every start: its errors stay quiet there,
    // whatever else the caller's WINEDEBUG asks for.
    return {"/bin/sh", "-c", "WINEDEBUG=\"${WINEDEBUG:+$WINEDEBUG,}err-module\" exec \"$@\"", "sh",
            "/usr/bin/env", "WINEDLLPATH=" + WineDllPath32, "WINELOADERNOEXEC=1", Qemu32, "-L", "/",
            WinePreloader32, WineLoader32, Executable};
}

// A session's first Wine program sets it up (services, device drivers) with
// more Wine programs, which inherit its stdout and stderr: a fault in one of
// them would read as the program's own output (seen on a loaded machine:
// Wine's device host faulting in IoCreateDevice as the program closed).
// wineboot sets the session up first, with output of its own; under wine64
// it also runs natively, where from a 32-bit program it would start under
// qemu and delay its window. The server stays up until this session stops
// it, so nothing ends in the gap before the program connects.
void TWine::Boot()
{
    for (const std::vector<std::string>& Step : {std::vector<std::string>{WineServer, "-p"},
                                                  std::vector<std::string>{WineLoader, "wineboot"}}) {
        TCommandResult Result = RunCommand(Step, FEnvironment);
        if (!ExitedWith(Result.Outcome, 0))
            throw std::runtime_error(Step.front() + " " + Step.back() + " failed, " +
                                     DescribeStatus(Result.Outcome) + ": " + Result.Stderr);
    }
}

void TWine::SetLogPixels(int Dpi)
{
    FLogPixelsChanged = true;
    StoreLogPixels(Dpi);
}

void TWine::StoreLogPixels(int Dpi)
{
    for (const char* Key : {"HKCU\\Control Panel\\Desktop", "HKCC\\Software\\Fonts"}) {
        TCommandResult Result = RunCommand({WineLoader, "reg", "add", Key, "/v", "LogPixels", "/t", "REG_DWORD",
                                            "/d", std::to_string(Dpi), "/f"},
                                           FEnvironment);
        if (!ExitedWith(Result.Outcome, 0))
            throw std::runtime_error(std::string("reg add ") + Key + " LogPixels failed: " + Result.Stderr);
    }
}

void TWine::SetHighContrastColors(const std::vector<std::pair<std::string, std::string>>& Colors)
{
    // What the display settings do on choosing a high-contrast scheme:
    // controls are drawn in the system colours, not in the visual style's.
    SetString("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager", "ThemeActive", "0");
    SetString("HKCU\\Control Panel\\Accessibility\\HighContrast", "Flags", "1");
    for (const auto& [Name, Value] : Colors)
        SetString("HKCU\\Control Panel\\Colors", Name, Value);
}

void TWine::SetString(const std::string& Key, const std::string& Name, const std::string& Value)
{
    TCommandResult Query = RunCommand({WineLoader, "reg", "query", Key, "/v", Name}, FEnvironment);
    std::optional<std::string> Before;
    std::istringstream Lines(Query.Stdout);
    std::string Line;
    while (std::getline(Lines, Line)) {
        const auto Type = Line.find("REG_SZ");
        if (Type == std::string::npos)
            continue;
        std::string Found = Line.substr(Type + 6);
        Found.erase(0, Found.find_first_not_of(" \t"));
        Found.erase(Found.find_last_not_of(" \t\r") + 1);
        Before = Found;
    }
    FStringsBefore.push_back({Key, Name, Before});
    StoreString(Key, Name, Value);
}

void TWine::StoreString(const std::string& Key, const std::string& Name, const std::optional<std::string>& Value)
{
    std::vector<std::string> Command{WineLoader, "reg"};
    if (Value)
        Command.insert(Command.end(), {"add", Key, "/v", Name, "/t", "REG_SZ", "/d", *Value, "/f"});
    else
        Command.insert(Command.end(), {"delete", Key, "/v", Name, "/f"});
    TCommandResult Result = RunCommand(Command, FEnvironment);
    if (!ExitedWith(Result.Outcome, 0))
        throw std::runtime_error("reg " + Command[2] + " " + Key + " " + Name + " failed: " + Result.Stderr);
}

void TWine::ChangeResolution(int Dpi) const
{
    RunFormProbe({"dpi", std::to_string(Dpi)});
}

bool TWine::CanProbe() const
{
    return !std::string(ROWMIRROR_FORM_PROBE).empty();
}

std::string TWine::RunFormProbe(const std::vector<std::string>& Arguments) const
{
    if (!CanProbe())
        throw std::runtime_error("no x86_64-w64-mingw32-gcc to build the form probe with");
    std::vector<std::string> Argv{WineLoader, ROWMIRROR_FORM_PROBE};
    Argv.insert(Argv.end(), Arguments.begin(), Arguments.end());
    TCommandResult Result = RunCommand(Argv, FEnvironment);
    if (!ExitedWith(Result.Outcome, 0))
        throw std::runtime_error("the form probe failed, " + DescribeStatus(Result.Outcome) + ": " + Result.Stderr);
    return Result.Stdout;
}

TProbedForm TWine::ProbeForm1() const
{
    TProbedForm Probed;
    std::istringstream Lines(RunFormProbe({}));
    std::string Line;
    while (std::getline(Lines, Line)) {
        std::istringstream Fields(Line);
        std::string Kind;
        long Left = 0, Top = 0, Right = 0, Bottom = 0;
        TProbedForm::TControl Control;
        Fields >> Kind;
        if (Kind == "state")
            Fields >> Probed.State;
        else if (Kind == "client" && Fields >> Left >> Top >> Right >> Bottom)
            Probed.Client = FromEdges(Left, Top, Right, Bottom);
        else if (Kind == "control" && Fields >> Control.Class >> Left >> Top >> Right >> Bottom) {
            long FontHeight = 0;
            Fields >> FontHeight >> Control.TextLength >> Control.Rows >> Control.LastX >> Control.LastY;
            Control.Bounds = FromEdges(Left, Top, Right, Bottom);
            Probed.Controls.push_back(Control);
        }
    }
    return Probed;
}

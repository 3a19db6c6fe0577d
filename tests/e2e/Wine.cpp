#include "Wine.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "Session.h"

namespace {

const std::string WineLoader = "/usr/lib/wine/wine64";
const std::string WineServer = "/usr/lib/wine/wineserver";

TRect FromEdges(long Left, long Top, long Right, long Bottom)
{
    return {static_cast<int>(Left), static_cast<int>(Top), static_cast<int>(Right - Left),
            static_cast<int>(Bottom - Top)};
}

} // namespace

std::optional<std::string> WineSetup::FromEnvironment(const char* Name)
{
    const char* Value = std::getenv(Name);
    if (!Value || !*Value)
        return std::nullopt;
    return std::string(Value);
}

std::optional<std::string> WineSetup::Missing()
{
    for (const char* Name : {"ROWMIRROR_WINEPREFIX", "ROWMIRROR_WIN64_EXE"})
        if (!FromEnvironment(Name))
            return std::string(Name) + " is not set (scripts/test-windows.sh sets it)";
    return std::nullopt;
}

TWine::TWine(const std::string& DisplayName, const TTempDir& RuntimeDir)
    : FEnvironment(ProgramEnvironment(DisplayName, RuntimeDir))
{
    auto Prefix = WineSetup::FromEnvironment("ROWMIRROR_WINEPREFIX");
    if (!Prefix)
        throw std::runtime_error("ROWMIRROR_WINEPREFIX is not set");
    FEnvironment.Set("WINEPREFIX", *Prefix)
        .Set("WINEARCH", "win64")
        .Set("WINEDEBUG", "-all")
        .Set("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d");
    // A server left from an earlier test would still talk to its display.
    StopServer();
}

TWine::~TWine()
{
    try {
        if (FLogPixelsChanged)
            StoreLogPixels(96);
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

std::vector<std::string> TWine::Command(const std::string& Executable, std::string_view ShowOption) const
{
    if (ShowOption.empty())
        return {WineLoader, Executable};
    return {WineLoader, "start", "/wait", std::string(ShowOption), "/unix", Executable};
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

bool TWine::CanProbe() const
{
    return !std::string(ROWMIRROR_FORM_PROBE).empty();
}

TProbedForm TWine::ProbeForm1() const
{
    if (!CanProbe())
        throw std::runtime_error("no x86_64-w64-mingw32-gcc to build the form probe with");
    TCommandResult Result = RunCommand(Command(ROWMIRROR_FORM_PROBE), FEnvironment);
    if (!ExitedWith(Result.Outcome, 0))
        throw std::runtime_error("the form probe failed, " + DescribeStatus(Result.Outcome) + ": " + Result.Stderr);
    TProbedForm Probed;
    std::istringstream Lines(Result.Stdout);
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
        else if (Kind == "control" && Fields >> Control.Class >> Left >> Top >> Right >> Bottom)
            Probed.Controls.push_back({Control.Class, FromEdges(Left, Top, Right, Bottom)});
    }
    return Probed;
}

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Process.h"
#include "XClient.h"

// Windows programs under Wine, in the prefix that the test fixture
// e2e.wine_prefix.make made for this test run (or ROWMIRROR_WINEPREFIX
// names): the 64-bit ones with wine64, the 32-bit ones with Wine's 32-bit
// loader under qemu-i386, since this kernel runs no 32-bit code. Tests that
// use the prefix run one at a time: it holds one wineserver. A missing
// prefix or program fails the test; these tests never skip.
namespace WineSetup {

std::optional<std::string> FromEnvironment(const char* Name);
std::string Prefix();
// Throws, saying what is missing, unless the prefix and Executable are there.
void Require(const std::string& Executable);

} // namespace WineSetup

// What wine/FormProbe.c sees of the window "Form1" from inside Wine; all
// rectangles in screen coordinates.
struct TProbedForm {
    struct TControl {
        std::string Class;
        TRect Bounds;
        // In UTF-16 units; -1 when the program did not answer in time.
        long TextLength = -1;
        // For an edit box: the rows it shows its text in, and where (screen
        // coordinates) it draws the last character.
        long Rows = 0;
        long LastX = 0;
        long LastY = 0;
    };
    std::string State;
    TRect Client;
    std::vector<TControl> Controls;
};

// One wineserver session in the prefix, on one display, set up (services,
// device drivers) before its first program. Stops the server
// (and with it every program of the prefix) when destroyed.
class TWine {
public:
    TWine(const std::string& DisplayName, const TTempDir& RuntimeDir);
    ~TWine();
    TWine(const TWine&) = delete;
    TWine& operator=(const TWine&) = delete;

    const TEnvironment& Environment() const { return FEnvironment; }
    // The program started as from a shell, with the loader its PE header
    // asks for; ShowOption ("/max", "/min") goes through `start /wait`,
    // which passes it on as the show command. `start` runs under wine64 and
    // execs the 32-bit loader natively, which fails here, so a 32-bit
    // program takes no ShowOption.
    std::vector<std::string> Command(const std::string& Executable, std::string_view ShowOption = {});
    bool CanProbe() const;
    TProbedForm ProbeForm1() const;
    // Runs the form probe with Arguments (wine/FormProbe.c); its output.
    std::string RunFormProbe(const std::vector<std::string>& Arguments) const;
    // Screen resolution for programs started from now on, as the display
    // settings would store it; back to 96 when this session ends.
    void SetLogPixels(int Dpi);
    // A high-contrast scheme, as the display settings store one: the
    // visual style off, and system colours (COLOR_WINDOW and the rest, by
    // their names there: "Window", "ButtonText") as "RED GREEN BLUE"; for
    // programs started from now on, and as before when this session ends.
    void SetHighContrastColors(const std::vector<std::pair<std::string, std::string>>& Colors);
    // Has the program's window play a move to a monitor of that resolution
    // (a program built with wine/ResolutionChange.cpp only).
    void ChangeResolution(int Dpi) const;

private:
    void StoreLogPixels(int Dpi);
    // A string value in the registry, until this session ends.
    void SetString(const std::string& Key, const std::string& Name, const std::string& Value);
    void StoreString(const std::string& Key, const std::string& Name, const std::optional<std::string>& Value);
    void Boot();
    void StopServer();

    TEnvironment FEnvironment;
    bool FLogPixelsChanged = false;
    struct TStringBefore {
        std::string Key, Name;
        // Nothing: there was no such value.
        std::optional<std::string> Value;
    };
    std::vector<TStringBefore> FStringsBefore;
};

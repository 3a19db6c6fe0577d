/*
 * Drives an X display from outside as a user would, by running command-line tools: xdotool for
 * windows, pointer and keys, xclip for the clipboard and import for screenshots. The constructor
 * puts the display's name into the one environment these commands share. Actions go through Run,
 * which throws if its command fails; reading the clipboard starts its own process instead, because
 * a failed read is expected there. Copying from a box builds on the clipboard calls: a marker is
 * set and read back, the keys are sent, and the clipboard is polled until it changes.
 */
#include "Desktop.h"

#include <stdexcept>

#include "Poll.h"

TDesktop::TDesktop(const std::string& DisplayName)
{
    FEnvironment.Set("DISPLAY", DisplayName);
}

TCommandResult TDesktop::Run(std::vector<std::string> Argv, const TSpawnOptions& Options)
{
    TCommandResult Result = RunCommand(Argv, FEnvironment, Options);
    // A bad exit becomes an exception carrying the command line and its stderr, so callers that
    // ignore the result still stop at the step that failed.
    if (!ExitedWith(Result.Outcome, 0)) {
        std::string Line;
        for (const std::string& Arg : Argv)
            Line += Arg + " ";
        throw std::runtime_error(Line + "failed, " + DescribeStatus(Result.Outcome) + ": " + Result.Stderr);
    }
    return Result;
}

void TDesktop::Focus(TWindowId W)
{
    // With this flag set, the pointer must already be inside the window, 8 pixels in from its top
    // left corner, before focus is asked for.
    if (FPointerFocus)
        Run({"xdotool", "mousemove", "--sync", "--window", std::to_string(W), "8", "8"});
    Run({"xdotool", "windowfocus", "--sync", std::to_string(W)});
}

void TDesktop::Click(TWindowId W, int X, int Y)
{
    Run({"xdotool", "mousemove", "--window", std::to_string(W), std::to_string(X), std::to_string(Y),
         "click", "1"});
}

void TDesktop::RightClick(TWindowId W, int X, int Y)
{
    Run({"xdotool", "mousemove", "--window", std::to_string(W), std::to_string(X), std::to_string(Y),
         "click", "3"});
}

void TDesktop::Iconify(TWindowId W)
{
    Run({"xdotool", "windowminimize", "--sync", std::to_string(W)});
}

void TDesktop::Activate(TWindowId W)
{
    Run({"xdotool", "windowactivate", "--sync", std::to_string(W)});
}

void TDesktop::MoveWindow(TWindowId W, int X, int Y)
{
    Run({"xdotool", "windowmove", "--sync", std::to_string(W), std::to_string(X), std::to_string(Y)});
}

void TDesktop::Drag(std::pair<int, int> From, std::pair<int, int> To, int Steps)
{
    // The whole gesture is one xdotool command, so the button stays down from the first move to
    // the last, with pauses between the steps.
    std::vector<std::string> Argv{"xdotool", "mousemove", "--sync", std::to_string(From.first),
                                  std::to_string(From.second), "sleep", "0.2", "mousedown", "1"};
    for (int Step = 1; Step <= Steps; ++Step) {
        // Multiplying before dividing keeps the integer steps even and lands the last one exactly
        // on To: from 10 to 20 in 3 steps gives 13, 16, 20.
        const int X = From.first + (To.first - From.first) * Step / Steps;
        const int Y = From.second + (To.second - From.second) * Step / Steps;
        Argv.insert(Argv.end(), {"sleep", "0.05", "mousemove", std::to_string(X), std::to_string(Y)});
    }
    Argv.insert(Argv.end(), {"sleep", "0.3", "mouseup", "1"});
    Run(Argv);
}

std::pair<int, int> TDesktop::Pointer()
{
    const std::string Said = Run({"xdotool", "getmouselocation", "--shell"}).Stdout;
    auto Value = [&](const std::string& Name) {
        const std::size_t At = Said.find(Name + "=");
        if (At == std::string::npos)
            throw std::runtime_error("xdotool told no " + Name + ": " + Said);
        // The number ends at the line's end, where stoi stops.
        return std::stoi(Said.substr(At + Name.size() + 1));
    };
    return {Value("X"), Value("Y")};
}

void TDesktop::Keys(std::initializer_list<std::string> Keys)
{
    std::vector<std::string> Argv{"xdotool", "key"};
    Argv.insert(Argv.end(), Keys);
    Run(Argv);
}

void TDesktop::Hold(const std::string& Key, double Seconds)
{
    Run({"xdotool", "keydown", Key, "sleep", std::to_string(Seconds), "keyup", Key});
}

void TDesktop::Type(const std::string& Text)
{
    Run({"xdotool", "type", "--delay", "20", Text});
}

std::string TDesktop::Clipboard()
{
    // With no owner yet xclip fails; that reads as empty. An owner that is
    // just taking the clipboard over may drop the request (Wine does now
    // and then) and leave xclip waiting: that too reads as empty, and the
    // caller's poll asks again.
    TChildProcess Reader({"xclip", "-o", "-selection", "clipboard"}, FEnvironment);
    auto Outcome = Reader.WaitStatus(std::chrono::seconds(3));
    return Outcome && ExitedWith(*Outcome, 0) ? Reader.Stdout() : std::string();
}

void TDesktop::SetClipboard(const std::string& Text)
{
    // xclip stays behind as the owner until someone else copies.
    Run({"xclip", "-i", "-selection", "clipboard"}, TSpawnOptions{Text, {}});
    if (!PollUntil([&] { return Clipboard() == Text; }))
        throw std::runtime_error("the clipboard never took \"" + Text + "\"");
}

std::string TDesktop::CopyFocusedBox()
{
    // The counter makes each marker new, so one left by an earlier call cannot be taken for this
    // one.
    std::string Sentinel = "<nothing copied " + std::to_string(++FSentinels) + ">";
    SetClipboard(Sentinel);
    Keys({"ctrl+a", "ctrl+c"});
    // Empty is a read that failed while the box's program took the
    // clipboard over, not what it copied: a box with nothing to copy leaves
    // the sentinel in place.
    std::string Text;
    // Text keeps the very read that passed the test, so the clipboard is not read again for the
    // result.
    if (!PollUntil([&] { return (Text = Clipboard()) != Sentinel && !Text.empty(); }))
        throw std::runtime_error("select all and copy put nothing on the clipboard (empty box, or no focus?)");
    return Text;
}

void TDesktop::Screenshot(TWindowId W, const std::string& Path)
{
    Run({"import", "-window", std::to_string(W), Path});
}

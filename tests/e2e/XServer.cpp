/*
 * Starts a private Xvfb that picks its own display number and reports it through a pipe, and finds
 * a display name where no server answers. The TXvfb constructor returns only once a number has
 * come, and throws otherwise.
 */
#include "XServer.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

TXvfb::TXvfb(int Depth, const std::string& Size)
{
    int Pipe[2];
    if (pipe2(Pipe, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    // Moved to 10 or above, so it cannot itself be 3, the number the server gets it under.
    int Write = fcntl(Pipe[1], F_DUPFD_CLOEXEC, 10);
    close(Pipe[1]);
    FServer = std::make_unique<TChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", Size + "x" + std::to_string(Depth), "-nolisten", "tcp"},
        TEnvironment(), TSpawnOptions{{}, {{Write, 3}}});
    // With this copy closed, a server that ends early gives end of file at once instead of a wait
    // until the deadline.
    close(Write);

    // The server writes its number once it accepts clients.
    std::string Number;
    // One limit for all the reads, as the number may come in pieces.
    auto Deadline = std::chrono::steady_clock::now() + HangLimit;
    while (Number.empty() || Number.back() != '\n') {
        auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
        pollfd Wait{Pipe[0], POLLIN, 0};
        if (Left.count() <= 0 || poll(&Wait, 1, static_cast<int>(Left.count())) <= 0)
            break;
        char Buffer[16];
        ssize_t Got = read(Pipe[0], Buffer, sizeof Buffer);
        if (Got <= 0)
            break;
        Number.append(Buffer, static_cast<std::size_t>(Got));
    }
    close(Pipe[0]);
    if (Number.empty() || Number.back() != '\n')
        throw std::runtime_error("Xvfb did not start: " + FServer->Describe());
    Number.pop_back();
    FDisplay = ":" + Number;
}

std::string UnusedDisplay()
{
    for (int Number = 150; Number < 1000; ++Number) {
        std::string Name = ":" + std::to_string(Number);
        if (Display* Connection = XOpenDisplay(Name.c_str())) {
            XCloseDisplay(Connection);
            continue;
        }
        // Unused only at this moment; nothing reserves the name.
        return Name;
    }
    throw std::runtime_error("every display from :150 to :999 answers");
}

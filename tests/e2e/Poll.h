#pragma once

#include <chrono>
#include <thread>

// Every wait polls for the state it needs. The limit only stops a hang: a
// healthy run is far below it, however slow the machine.
inline constexpr std::chrono::milliseconds HangLimit{30000};

template <class TReady>
bool PollUntil(TReady&& Ready, std::chrono::milliseconds Limit = HangLimit)
{
    auto Deadline = std::chrono::steady_clock::now() + Limit;
    for (;;) {
        if (Ready())
            return true;
        if (std::chrono::steady_clock::now() >= Deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

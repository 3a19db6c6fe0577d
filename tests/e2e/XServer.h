#pragma once

#include <memory>
#include <string>

#include "Process.h"

// A private Xvfb on a display number it picks itself, so fixtures may run
// side by side; stopped when destroyed.
class TXvfb {
public:
    // Depth: bits per pixel of its screen; Size as Xvfb takes it, "WIDTHxHEIGHT".
    explicit TXvfb(int Depth = 24, const std::string& Size = "1280x1024");
    const std::string& Display() const { return FDisplay; }
    // Ends the server while its clients still run.
    void Stop() { FServer->Stop(); }

private:
    std::unique_ptr<TChildProcess> FServer;
    std::string FDisplay;
};

// A display name where no server answers.
std::string UnusedDisplay();

#pragma once

#include <memory>
#include <string>

#include "Process.h"

// A private Xvfb on a display number it picks itself, so fixtures may run
// side by side; stopped when destroyed.
class TXvfb {
public:
    TXvfb();
    const std::string& Display() const { return FDisplay; }

private:
    std::unique_ptr<TChildProcess> FServer;
    std::string FDisplay;
};

// A display name where no server answers.
std::string UnusedDisplay();

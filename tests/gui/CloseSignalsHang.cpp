// A program that takes the close signals as the real one does and then
// hangs before any event loop runs, as the real one does when Qt cannot
// start its threads. It says "ready" once the signals are taken.

#include <unistd.h>

#include <cstdio>

#include "platform/qt/QtCloseSignals.h"

int main()
{
    Framework::TQtCloseSignals Signals;
    std::puts("ready");
    std::fflush(stdout);
    for (;;)
        pause();
}

#pragma once

#include <memory>

struct xcb_connection_t;

namespace Framework {

// What has to be in place while Qt opens its display, and is let go once it
// has. Qt reports a display it cannot open by aborting the process after
// several lines of its own; a user should read one line on stderr and get
// exit status 1 instead. And a fresh X server resets when its last client
// leaves: a connection held from before Qt's own until after it means Qt
// never meets a server in the middle of a reset, whoever else comes and goes.
class TQtStartup {
public:
    TQtStartup();
    ~TQtStartup();
    TQtStartup(const TQtStartup&) = delete;
    TQtStartup& operator=(const TQtStartup&) = delete;

    // Qt is up: the held connection goes, and Qt stays quiet from now on.
    void Done();

private:
    struct TDisconnect {
        void operator()(xcb_connection_t* Connection) const;
    };
    std::unique_ptr<xcb_connection_t, TDisconnect> FHeld;
};

} // namespace Framework

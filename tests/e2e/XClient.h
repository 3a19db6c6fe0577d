#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Xlib's macros stay out of the headers.
struct _XDisplay;
using TWindowId = unsigned long;

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TRect&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TRect& Rect);

struct TFrameExtents {
    long Left = 0;
    long Right = 0;
    long Top = 0;
    long Bottom = 0;
};

// One picture of a window's icon: ARGB pixels, rows top to bottom.
struct TIconImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Argb;
};

// The smallest rectangle that holds every point added to it.
class TBoundingBox {
public:
    void Add(int X, int Y)
    {
        FLeft = std::min(FLeft, X);
        FTop = std::min(FTop, Y);
        FRight = std::max(FRight, X);
        FBottom = std::max(FBottom, Y);
    }
    std::optional<TRect> Rect() const
    {
        if (FRight < FLeft)
            return std::nullopt;
        return TRect{FLeft, FTop, FRight - FLeft + 1, FBottom - FTop + 1};
    }

private:
    int FLeft = std::numeric_limits<int>::max();
    int FTop = std::numeric_limits<int>::max();
    int FRight = std::numeric_limits<int>::min();
    int FBottom = std::numeric_limits<int>::min();
};

// A connection of the test's own to the server, to look at windows the
// way a window manager would.
class TXConnection {
public:
    explicit TXConnection(const std::string& DisplayName);
    ~TXConnection();
    TXConnection(const TXConnection&) = delete;
    TXConnection& operator=(const TXConnection&) = delete;

    _XDisplay* Get() const { return FDisplay; }
    TWindowId Root() const;

    // Windows anywhere in the tree with this title, mapped or not.
    std::vector<TWindowId> WindowsNamed(const std::string& Title) const;
    std::vector<TWindowId> ViewableWindowsNamed(const std::string& Title) const;
    std::string TitleOf(TWindowId W) const;
    bool Viewable(TWindowId W) const;
    // The window's own area in root coordinates; nothing once it is gone.
    std::optional<TRect> RectOf(TWindowId W) const;
    std::optional<TFrameExtents> FrameExtentsOf(TWindowId W) const;
    // The pictures of its icon that the window offers a window manager.
    std::vector<TIconImage> IconsOf(TWindowId W) const;
    bool WindowManagerRunning() const;
    // Some client manages the root's children, whether it says so or not.
    bool ManagerRedirecting() const;
    // The rectangle of the outermost window holding W (its frame under a
    // window manager), border included, in root coordinates.
    std::optional<TRect> OuterRectOf(TWindowId W) const;

    // What a window manager sends when the user closes a window.
    void SendDeleteWindow(TWindowId W) const;

    // The desktop less panels, as the window manager announces it; nothing
    // when it announces none.
    std::optional<TRect> WorkArea() const;
    // Sets the resolution a desktop gives its programs (Xft.dpi). The
    // resources stay while some client, such as this one, is connected.
    void SetXftDpi(int Dpi) const;
    // The colours (0xRRGGBB) of Area (window coordinates), row by row;
    // empty when the area cannot be read.
    std::vector<std::uint32_t> Pixels(TWindowId W, const TRect& Area) const;

    // Counts pixels inside Area (window coordinates) that are strongly coloured.
    int ColouredPixels(TWindowId W, const TRect& Area) const;
    // The smallest rectangle (window coordinates) around the dark pixels
    // inside Area, such as the ink of black text; nothing when there are none.
    std::optional<TRect> InkBounds(TWindowId W, const TRect& Area) const;
    // The rows of Area that hold dark pixels, as runs: one per line of text,
    // each with the first row (window coordinates) and the number of rows.
    std::vector<std::pair<int, int>> InkLines(TWindowId W, const TRect& Area) const;
    // How many pixels of Area have each colour (0xRRGGBB).
    std::map<std::uint32_t, int> Colours(TWindowId W, const TRect& Area) const;

private:
    unsigned long Intern(const char* Name) const;
    // Calls Visit(X, Y, Red, Green, Blue) for every pixel of Area; false
    // when the area cannot be read.
    template <class TVisit>
    bool VisitPixels(TWindowId W, const TRect& Area, TVisit&& Visit) const;
    _XDisplay* FDisplay;
};

// Records every top-level window that maps from now on (no window manager:
// top-levels are the root's children), with its title at that moment.
// Override-redirect windows (menus, tips) only when asked to: they are how
// Wine shows every window that it keeps from window managers.
class TMapRecorder {
public:
    explicit TMapRecorder(const std::string& DisplayName);

    struct TMapped {
        TWindowId Id;
        std::string Title;
    };
    // Takes in what the server has reported so far.
    const std::vector<TMapped>& Poll();
    void IncludeOverrideRedirect() { FOverrideRedirectToo = true; }

private:
    TXConnection FConnection;
    bool FOverrideRedirectToo = false;
    std::vector<TMapped> FMapped;
};

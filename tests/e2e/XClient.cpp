/*
 * Looks at another program's windows over an Xlib connection of its own, reading titles,
 * rectangles, properties, icons and pixels, and can send a close request or set the desktop's
 * resolution. Properties are fetched through ReadProperty, while the pixel queries hand a lambda
 * to VisitPixels, which reads the area in one request. A window may go at any moment: the error
 * handler lets the request fail, and the queries turn that failure into an empty, false or zero
 * answer. TMapRecorder holds a separate connection and must exist before the windows it should
 * record are mapped.
 */
#include "XClient.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

// Windows of the program under test come and go while the test looks at
// them; a request about one that just went is no reason to end the test.
int IgnoreErrors(::Display*, XErrorEvent*)
{
    // Xlib's default handler ends the process. Once this one returns, the failed call reports the
    // failure through its own result, which the callers test.
    return 0;
}

struct TXFree {
    void operator()(void* Data) const
    {
        if (Data)
            XFree(Data);
    }
};

// Memory that Xlib allocates has to go back through XFree, not delete.
template <class T>
using TXPtr = std::unique_ptr<T, TXFree>;

// A window property as the server holds it: items of Format bits (8, or 32
// which Xlib hands over as longs); no data when there is none of that type.
struct TProperty {
    TXPtr<unsigned char> Data;
    int Format = 0;
    unsigned long Count = 0;
};

// MaxItems counts 32-bit units whatever the format, so 4096 admits 16384 bytes of title. A longer
// property is cut there, as After is not looked at.
TProperty ReadProperty(::Display* Display, TWindowId W, Atom Name, Atom Type, long MaxItems)
{
    Atom ActualType = None;
    unsigned long After = 0;
    unsigned char* Raw = nullptr;
    TProperty Property;
    // A property that does not exist is a Success too, with Raw null and a count of zero. Callers
    // therefore test Data before they read.
    if (XGetWindowProperty(Display, W, Name, 0, MaxItems, False, Type, &ActualType, &Property.Format,
                           &Property.Count, &After, &Raw) == Success)
        Property.Data.reset(Raw);
    return Property;
}

} // namespace

std::ostream& operator<<(std::ostream& Out, const TRect& Rect)
{
    return Out << Rect.Width << "x" << Rect.Height << " at " << Rect.Left << "," << Rect.Top;
}

TXConnection::TXConnection(const std::string& DisplayName) : FDisplay(XOpenDisplay(DisplayName.c_str()))
{
    if (!FDisplay)
        throw std::runtime_error("cannot open display " + DisplayName);
    // The handler belongs to the whole process, not to this connection, and stays after the
    // connection closes.
    XSetErrorHandler(IgnoreErrors);
}

TXConnection::~TXConnection()
{
    XCloseDisplay(FDisplay);
}

TWindowId TXConnection::Root() const
{
    return DefaultRootWindow(FDisplay);
}

unsigned long TXConnection::Intern(const char* Name) const
{
    // False creates the atom if no client has named it yet, so asking for a property nobody has
    // set still works with a valid atom.
    return XInternAtom(FDisplay, Name, False);
}

std::string TXConnection::TitleOf(TWindowId W) const
{
    TProperty Title = ReadProperty(FDisplay, W, Intern("_NET_WM_NAME"), Intern("UTF8_STRING"), 4096);
    if (Title.Data && Title.Format == 8)
        return std::string(reinterpret_cast<const char*>(Title.Data.get()), Title.Count);
    // Windows without the UTF-8 title may still have the older WM_NAME, which XFetchName reads.
    char* Name = nullptr;
    if (XFetchName(FDisplay, W, &Name) && Name) {
        TXPtr<char> Owned(Name);
        return Name;
    }
    return {};
}

// Walks the tree with a stack instead of recursion, starting at the root, whose own title is not
// compared. Windows inside a window manager's frame are found as well, since each child is
// searched in turn.
std::vector<TWindowId> TXConnection::WindowsNamed(const std::string& Title) const
{
    std::vector<TWindowId> Found;
    std::vector<TWindowId> Pending{Root()};
    while (!Pending.empty()) {
        TWindowId W = Pending.back();
        Pending.pop_back();
        TWindowId RootReturn = 0;
        TWindowId Parent = 0;
        Window* Children = nullptr;
        unsigned Count = 0;
        // The window went after its parent listed it; the rest of the tree is still searched.
        if (!XQueryTree(FDisplay, W, &RootReturn, &Parent, &Children, &Count))
            continue;
        TXPtr<TWindowId> Owned(Children);
        for (unsigned I = 0; I < Count; ++I) {
            if (TitleOf(Children[I]) == Title)
                Found.push_back(Children[I]);
            Pending.push_back(Children[I]);
        }
    }
    return Found;
}

std::vector<TWindowId> TXConnection::ViewableWindowsNamed(const std::string& Title) const
{
    std::vector<TWindowId> Found = WindowsNamed(Title);
    std::erase_if(Found, [this](TWindowId W) { return !Viewable(W); });
    return Found;
}

bool TXConnection::Viewable(TWindowId W) const
{
    // IsViewable needs the window and its ancestors mapped, so a mapped window in an unmapped
    // frame does not count.
    XWindowAttributes Attributes;
    return XGetWindowAttributes(FDisplay, W, &Attributes) && Attributes.map_state == IsViewable;
}

std::optional<TRect> TXConnection::RectOf(TWindowId W) const
{
    XWindowAttributes Attributes;
    if (!XGetWindowAttributes(FDisplay, W, &Attributes))
        return std::nullopt;
    // The attributes give a position relative to the parent, which may be a frame, so the window's
    // own origin is translated to the root instead.
    int X = 0;
    int Y = 0;
    TWindowId Child = 0;
    if (!XTranslateCoordinates(FDisplay, W, Root(), 0, 0, &X, &Y, &Child))
        return std::nullopt;
    return TRect{X, Y, Attributes.width, Attributes.height};
}

std::optional<TFrameExtents> TXConnection::FrameExtentsOf(TWindowId W) const
{
    TProperty Extents = ReadProperty(FDisplay, W, Intern("_NET_FRAME_EXTENTS"), XA_CARDINAL, 4);
    if (!Extents.Data || Extents.Format != 32 || Extents.Count != 4)
        return std::nullopt;
    // Format 32 properties come as longs.
    const long* Values = reinterpret_cast<const long*>(Extents.Data.get());
    // The property's order is left, right, top, bottom, the same as the fields of TFrameExtents.
    return TFrameExtents{Values[0], Values[1], Values[2], Values[3]};
}

std::vector<TIconImage> TXConnection::IconsOf(TWindowId W) const
{
    // Room for a few pictures up to 256x256.
    TProperty Property = ReadProperty(FDisplay, W, Intern("_NET_WM_ICON"), XA_CARDINAL, 1L << 20);
    if (!Property.Data || Property.Format != 32)
        return {};
    // Width, height, then the pixels, picture after picture; as longs.
    const unsigned long* Values = reinterpret_cast<const unsigned long*>(Property.Data.get());
    const unsigned long Count = Property.Count;
    std::vector<TIconImage> Icons;
    // At stands on a picture's width. A 2x1 picture at 0 has its pixels at 2 and 3, and the next
    // picture starts at 4.
    for (unsigned long At = 0; At + 2 <= Count;) {
        TIconImage Icon{static_cast<int>(Values[At]), static_cast<int>(Values[At + 1]), {}};
        const unsigned long Pixels = Values[At] * Values[At + 1];
        At += 2;
        // A picture cut short is dropped and those before it are kept. The subtraction cannot
        // wrap, because the loop made sure that two items were left.
        if (Pixels > Count - At)
            break;
        Icon.Argb.assign(Values + At, Values + At + Pixels);
        At += Pixels;
        Icons.push_back(std::move(Icon));
    }
    return Icons;
}

bool TXConnection::ManagerRedirecting() const
{
    // all_event_masks joins what all clients selected on the root. The server grants substructure
    // redirection to one client at a time, which is the window manager.
    XWindowAttributes Attributes;
    return XGetWindowAttributes(FDisplay, Root(), &Attributes) &&
           (Attributes.all_event_masks & SubstructureRedirectMask) != 0;
}

std::optional<TRect> TXConnection::OuterRectOf(TWindowId W) const
{
    // Climbs from parent to parent until the next one up is the root; without a window manager
    // that is W itself.
    for (;;) {
        TWindowId RootWindow = 0;
        TWindowId Parent = 0;
        TWindowId* Children = nullptr;
        unsigned Count = 0;
        if (!XQueryTree(FDisplay, W, &RootWindow, &Parent, &Children, &Count))
            return std::nullopt;
        TXPtr<TWindowId> Owned(Children);
        if (Parent == RootWindow)
            break;
        W = Parent;
    }
    XWindowAttributes Attributes;
    if (!XGetWindowAttributes(FDisplay, W, &Attributes))
        return std::nullopt;
    // Width and height leave the border out while x and y are its outer corner: 300 wide with a
    // border of 2 gives 304.
    int Border = Attributes.border_width;
    return TRect{Attributes.x, Attributes.y, Attributes.width + 2 * Border, Attributes.height + 2 * Border};
}

// A manager names its check window and then what it supports, one property
// after the other: a program started between the two would find no manager
// that answers a request for its frame, so both are waited for.
bool TXConnection::WindowManagerRunning() const
{
    TProperty Check = ReadProperty(FDisplay, Root(), Intern("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 1);
    // One item is enough to show that the list exists, so Count is 1 however many atoms it holds.
    TProperty Supported = ReadProperty(FDisplay, Root(), Intern("_NET_SUPPORTED"), XA_ATOM, 1);
    return Check.Data && Check.Count == 1 && Supported.Data && Supported.Count == 1;
}

void TXConnection::SendDeleteWindow(TWindowId W) const
{
    // Only asks: the program receives the message and decides for itself whether to close.
    XEvent Event{};
    Event.xclient.type = ClientMessage;
    Event.xclient.window = W;
    Event.xclient.message_type = Intern("WM_PROTOCOLS");
    Event.xclient.format = 32;
    Event.xclient.data.l[0] = static_cast<long>(Intern("WM_DELETE_WINDOW"));
    Event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(FDisplay, W, False, NoEventMask, &Event);
    XSync(FDisplay, False);
}

template <class TVisit>
bool TXConnection::VisitPixels(TWindowId W, const TRect& Area, TVisit&& Visit) const
{
    // The server refuses an area that reaches outside what it can read, or a window that is not
    // viewable; the result is then null and Visit is never called.
    XImage* Raw = XGetImage(FDisplay, W, Area.Left, Area.Top, static_cast<unsigned>(Area.Width),
                            static_cast<unsigned>(Area.Height), AllPlanes, ZPixmap);
    if (!Raw)
        return false;
    // XDestroyImage is a macro, so it needs a function around it to serve as a deleter.
    auto Destroy = [](XImage* Image) { XDestroyImage(Image); };
    std::unique_ptr<XImage, decltype(Destroy)> Image(Raw, Destroy);
    for (int Y = 0; Y < Area.Height; ++Y) {
        for (int X = 0; X < Area.Width; ++X) {
            // Image coordinates start at zero, so Area's corner is added back for Visit. The
            // shifts expect eight bits per colour with red on top: 0x336699 gives 0x33, 0x66 and
            // 0x99.
            unsigned long Pixel = XGetPixel(Image.get(), X, Y);
            Visit(Area.Left + X, Area.Top + Y, static_cast<int>((Pixel & Image->red_mask) >> 16),
                  static_cast<int>((Pixel & Image->green_mask) >> 8), static_cast<int>(Pixel & Image->blue_mask));
        }
    }
    return true;
}

std::optional<TRect> TXConnection::WorkArea() const
{
    TProperty Area = ReadProperty(FDisplay, Root(), Intern("_NET_WORKAREA"), XA_CARDINAL, 4);
    // The property holds four numbers per desktop; these are the first desktop's.
    if (!Area.Data || Area.Format != 32 || Area.Count < 4)
        return std::nullopt;
    const long* Values = reinterpret_cast<const long*>(Area.Data.get());
    return TRect{static_cast<int>(Values[0]), static_cast<int>(Values[1]), static_cast<int>(Values[2]),
                 static_cast<int>(Values[3])};
}

void TXConnection::SetXftDpi(int Dpi) const
{
    std::string Resources = "Xft.dpi:\t" + std::to_string(Dpi) + "\n";
    // Replaces the whole resource string, so other resources set on the root are lost.
    XChangeProperty(FDisplay, Root(), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(Resources.data()), static_cast<int>(Resources.size()));
    // Waits until the server has the value, so a program started next reads it.
    XSync(FDisplay, False);
}

// The pixel at column X and row Y of Area is at index Y * Area.Width + X.
std::vector<std::uint32_t> TXConnection::Pixels(TWindowId W, const TRect& Area) const
{
    std::vector<std::uint32_t> Result;
    Result.reserve(static_cast<std::size_t>(Area.Width) * static_cast<std::size_t>(std::max(Area.Height, 0)));
    if (!VisitPixels(W, Area, [&](int, int, int Red, int Green, int Blue) {
            Result.push_back(static_cast<std::uint32_t>(Red << 16 | Green << 8 | Blue));
        }))
        Result.clear();
    return Result;
}

int TXConnection::ColouredPixels(TWindowId W, const TRect& Area) const
{
    int Count = 0;
    VisitPixels(W, Area, [&](int, int, int Red, int Green, int Blue) {
        // Greys have a spread of zero. (200, 120, 130) spreads over 80 and counts; (200, 180, 150)
        // spreads over 50 and does not. An unreadable area gives zero.
        if (std::max({Red, Green, Blue}) - std::min({Red, Green, Blue}) > 60)
            ++Count;
    });
    return Count;
}

std::optional<TRect> TXConnection::InkBounds(TWindowId W, const TRect& Area) const
{
    TBoundingBox Ink;
    VisitPixels(W, Area, [&](int X, int Y, int Red, int Green, int Blue) {
        // The brightest channel decides, so dark grey is ink but pure blue, at 255, is not.
        if (std::max({Red, Green, Blue}) < 100)
            Ink.Add(X, Y);
    });
    return Ink.Rect();
}

std::vector<std::pair<int, int>> TXConnection::InkLines(TWindowId W, const TRect& Area) const
{
    std::vector<bool> Inked(static_cast<std::size_t>(std::max(Area.Height, 0)), false);
    VisitPixels(W, Area, [&](int, int Y, int Red, int Green, int Blue) {
        if (std::max({Red, Green, Blue}) < 100)
            Inked[static_cast<std::size_t>(Y - Area.Top)] = true;
    });
    std::vector<std::pair<int, int>> Lines;
    for (int Row = 0; Row < Area.Height; ++Row) {
        if (!Inked[static_cast<std::size_t>(Row)])
            continue;
        // An inked row above means its run is already the last in Lines. With Area.Top 10 and ink
        // in rows 2, 3 and 6, the result is (12, 2) and (16, 1).
        if (Row > 0 && Inked[static_cast<std::size_t>(Row - 1)])
            ++Lines.back().second;
        else
            Lines.emplace_back(Area.Top + Row, 1);
    }
    return Lines;
}

std::map<std::uint32_t, int> TXConnection::Colours(TWindowId W, const TRect& Area) const
{
    std::map<std::uint32_t, int> Counts;
    VisitPixels(W, Area, [&](int, int, int Red, int Green, int Blue) {
        // A colour's first pixel creates its entry at zero before counting it.
        ++Counts[static_cast<std::uint32_t>(Red) << 16 | static_cast<std::uint32_t>(Green) << 8 |
                 static_cast<std::uint32_t>(Blue)];
    });
    return Counts;
}

TMapRecorder::TMapRecorder(const std::string& DisplayName) : FConnection(DisplayName)
{
    XSelectInput(FConnection.Get(), FConnection.Root(), SubstructureNotifyMask);
    // The selection is in force at the server before the constructor returns, so no window mapped
    // afterwards is missed.
    XSync(FConnection.Get(), False);
}

// The list grows from call to call, and a window mapped twice appears twice.
const std::vector<TMapRecorder::TMapped>& TMapRecorder::Poll()
{
    // The round trip brings in the events the server has already sent, so the loop can stop when
    // the queue is empty and never blocks.
    XSync(FConnection.Get(), False);
    while (XPending(FConnection.Get())) {
        XEvent Event;
        XNextEvent(FConnection.Get(), &Event);
        // Events passed over here are gone, so IncludeOverrideRedirect must be called before the
        // Poll that would meet them. The title is read now, and is empty if the window has already
        // gone.
        if (Event.type == MapNotify && (FOverrideRedirectToo || !Event.xmap.override_redirect))
            FMapped.push_back({Event.xmap.window, FConnection.TitleOf(Event.xmap.window)});
    }
    return FMapped;
}

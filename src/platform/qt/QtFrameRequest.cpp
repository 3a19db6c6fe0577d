#include "platform/qt/QtFrameRequest.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

namespace Framework {

namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they must go through free,
// not delete.
struct TFree {
    void operator()(void* Reply) const { std::free(Reply); }
};

template <class T>
using TReply = std::unique_ptr<T, TFree>;

// The atoms of Names in one round trip: every request goes out before the
// first reply is read.
template <std::size_t Count>
std::array<xcb_atom_t, Count> Atoms(xcb_connection_t* Connection, const std::array<std::string_view, Count>& Names)
{
    std::array<xcb_intern_atom_cookie_t, Count> Cookies;
    for (std::size_t I = 0; I < Count; ++I)
        Cookies[I] = xcb_intern_atom(Connection, 0, static_cast<std::uint16_t>(Names[I].size()), Names[I].data());
    std::array<xcb_atom_t, Count> Result;
    for (std::size_t I = 0; I < Count; ++I) {
        TReply<xcb_intern_atom_reply_t> Reply(xcb_intern_atom_reply(Connection, Cookies[I], nullptr));
        Result[I] = Reply ? Reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return Result;
}

// A property of 32-bit items; empty when it is missing.
std::vector<std::uint32_t> Property32(xcb_connection_t* Connection, xcb_window_t Window, xcb_atom_t Name,
                                      xcb_atom_t Type)
{
    TReply<xcb_get_property_reply_t> Reply(xcb_get_property_reply(
        Connection, xcb_get_property(Connection, 0, Window, Name, Type, 0, 1024), nullptr));
    if (!Reply || Reply->format != 32)
        return {};
    auto* Items = static_cast<const std::uint32_t*>(xcb_get_property_value(Reply.get()));
    std::span<const std::uint32_t> Values(Items,
                                          static_cast<std::size_t>(xcb_get_property_value_length(Reply.get())) / 4);
    return {Values.begin(), Values.end()};
}

xcb_connection_t* X11Connection()
{
    // The offscreen platform offers the same interface, without a connection.
    auto* X11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* Connection = X11 ? X11->connection() : nullptr;
    return QGuiApplication::platformName() == QLatin1String("xcb") ? Connection : nullptr;
}

} // namespace

std::optional<QMargins> MeasureFrame(QWidget& Window)
{
    xcb_connection_t* Connection = X11Connection();
    if (!Connection || !Window.internalWinId())
        return std::nullopt;
    auto Id = static_cast<xcb_window_t>(Window.internalWinId());
    // The frame is the outermost window below the root.
    xcb_window_t Frame = Id;
    for (;;) {
        TReply<xcb_query_tree_reply_t> Tree(
            xcb_query_tree_reply(Connection, xcb_query_tree(Connection, Frame), nullptr));
        if (!Tree)
            return std::nullopt;
        if (Tree->parent == Tree->root || Tree->parent == XCB_WINDOW_NONE)
            break;
        Frame = Tree->parent;
    }
    if (Frame == Id)
        return std::nullopt;
    TReply<xcb_translate_coordinates_reply_t> At(xcb_translate_coordinates_reply(
        Connection, xcb_translate_coordinates(Connection, Id, Frame, 0, 0), nullptr));
    TReply<xcb_get_geometry_reply_t> Outer(
        xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, Frame), nullptr));
    TReply<xcb_get_geometry_reply_t> Inner(
        xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, Id), nullptr));
    if (!At || !Outer || !Inner)
        return std::nullopt;
    // The frame's border lies outside its own size.
    int Border = Outer->border_width;
    return QMargins(At->dst_x + Border, At->dst_y + Border, Outer->width - At->dst_x - Inner->width + Border,
                    Outer->height - At->dst_y - Inner->height + Border);
}

std::optional<QMargins> AskFrameExtents(QWidget& Window)
{
    xcb_connection_t* Connection = X11Connection();
    if (!Connection)
        return std::nullopt;
    auto Id = static_cast<xcb_window_t>(Window.winId());
    // The tree (for the root) and the atoms in one round trip.
    xcb_query_tree_cookie_t TreeCookie = xcb_query_tree(Connection, Id);
    const auto [Request, SupportedName, Extents] = Atoms<3>(
        Connection, {"_NET_REQUEST_FRAME_EXTENTS", "_NET_SUPPORTED", "_NET_FRAME_EXTENTS"});
    TReply<xcb_query_tree_reply_t> Tree(xcb_query_tree_reply(Connection, TreeCookie, nullptr));
    if (!Tree)
        return std::nullopt;

    // Only a window manager that says it answers; the others would make the
    // program wait for nothing.
    std::vector<std::uint32_t> Supported = Property32(Connection, Tree->root, SupportedName, XCB_ATOM_ATOM);
    if (Request == XCB_ATOM_NONE || std::find(Supported.begin(), Supported.end(), Request) == Supported.end())
        return std::nullopt;

    xcb_client_message_event_t Message{};
    Message.response_type = XCB_CLIENT_MESSAGE;
    Message.format = 32;
    Message.window = Id;
    Message.type = Request;
    xcb_send_event(Connection, 0, Tree->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&Message));
    xcb_flush(Connection);

    // Qt reads the connection's events itself, so the answer is looked for
    // rather than waited for.
    using namespace std::chrono_literals;
    auto Deadline = std::chrono::steady_clock::now() + 500ms;
    for (;;) {
        std::vector<std::uint32_t> Frame = Property32(Connection, Id, Extents, XCB_ATOM_CARDINAL);
        if (Frame.size() >= 4) {
            auto Side = [&](std::size_t I) { return static_cast<int>(Frame[I]); };
            // Left, right, top, bottom.
            return QMargins(Side(0), Side(2), Side(1), Side(3));
        }
        if (std::chrono::steady_clock::now() >= Deadline)
            return std::nullopt;
        std::this_thread::sleep_for(2ms);
    }
}

} // namespace Framework

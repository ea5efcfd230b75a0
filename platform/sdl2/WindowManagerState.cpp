/*
 * Reads how the window manager has a window, and sends the manager the frame's bounds. The public
 * functions first settle which window system SDL runs on; on X they go on with the connection and
 * window id that SDL holds, and properties are read through ReadProperty. Nothing is kept between
 * calls, so an answer holds only for the moment it was read.
 */
#include "platform/sdl2/WindowManagerState.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
// Up to Count items of a property of 32-bit items of the given type; how many were read.
int ReadProperty(Display* Connection, Window Target, const char* Name, Atom Type, unsigned long* Items, int Count)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so it equals the number of items wanted; the first False
    // leaves the property in place after reading.
    if (XGetWindowProperty(Connection, Target, XInternAtom(Connection, Name, False), 0, Count, False, Type, &type,
                           &format, &count, &remaining, &data) != Success)
        return 0;
    int read = 0;
    // Xlib hands format 32 over as an array of long, even where long has 64 bits, so the cast must
    // not be to a 32-bit type. A missing property comes back with type None and reads as 0 items.
    if (type == Type && format == 32)
        for (; read < static_cast<int>(count) && read < Count; ++read) Items[read] = reinterpret_cast<unsigned long*>(data)[read];
    // The buffer is Xlib's and is freed whether or not its items were taken.
    if (data) XFree(data);
    return read;
}

// A window manager that follows the freedesktop conventions names a window of its own on the root.
// Without one, _NET_WM_STATE says nothing: SDL writes the property itself before it maps a window.
bool ManagerRuns(Display* Connection)
{
    unsigned long check = None;
    const int read = ReadProperty(Connection, DefaultRootWindow(Connection), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW,
                                  &check, 1);
    return read == 1 && check != None;
}

std::optional<TWindowManagerState> StateOnX(Display* Connection, Window Target)
{
    if (!ManagerRuns(Connection)) return std::nullopt;
    unsigned long atoms[32];
    // A window without the property gives 0 atoms, which comes out below as normal. Atoms past the
    // 32nd are not seen.
    const int count = ReadProperty(Connection, Target, "_NET_WM_STATE", XA_ATOM, atoms, 32);
    const auto has = [&](const char* Name) {
        const Atom wanted = XInternAtom(Connection, Name, False);
        for (int i = 0; i < count; ++i)
            if (atoms[i] == wanted) return true;
        return false;
    };
    const bool vertically = has("_NET_WM_STATE_MAXIMIZED_VERT"), horizontally = has("_NET_WM_STATE_MAXIMIZED_HORZ");
    // A window maximised in one direction only is neither: with just the vertical atom set, both
    // fields are false.
    return TWindowManagerState{vertically && horizontally, !vertically && !horizontally && !has("_NET_WM_STATE_HIDDEN")};
}

struct TXWindow {
    Display* Connection;
    ::Window Id;
};

std::optional<SDL_SysWMinfo> WindowSystemInfo(SDL_Window* Window)
{
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version filled in beforehand, to know which layout of the
    // structure the caller was compiled with.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(Window, &info)) return std::nullopt;
    return info;
}

std::optional<TXWindow> XWindowOf(SDL_Window* Window)
{
    const std::optional<SDL_SysWMinfo> info = WindowSystemInfo(Window);
    if (!info || info->subsystem != SDL_SYSWM_X11) return std::nullopt;
    return TXWindow{info->info.x11.display, info->info.x11.window};
}
}  // namespace

std::optional<TBorders> FrameExtents(SDL_Window* Window)
{
    const std::optional<TXWindow> x = XWindowOf(Window);
    if (!x) return std::nullopt;
    unsigned long extents[4];  // left, right, top, bottom
    // Anything short of four values counts as no frame; TRestoredBounds then records zero borders
    // and acts once others are published.
    if (ReadProperty(x->Connection, x->Id, "_NET_FRAME_EXTENTS", XA_CARDINAL, extents, 4) != 4) return TBorders{};
    // The property's order is not that of TBorders: 1, 2, 24, 3 becomes Top 24, Left 1, Bottom 3,
    // Right 2.
    return TBorders{static_cast<int>(extents[2]), static_cast<int>(extents[0]), static_cast<int>(extents[3]),
                    static_cast<int>(extents[1])};
}

bool RequestFrameBounds(SDL_Window* Window, int X, int Y, int Width, int Height)
{
    const std::optional<TXWindow> x = XWindowOf(Window);
    if (!x) return false;
    XMoveResizeWindow(x->Connection, x->Id, X, Y, static_cast<unsigned>(Width), static_cast<unsigned>(Height));
    // Xlib buffers its requests; without the flush this one could wait until a later call sends
    // the buffer.
    XFlush(x->Connection);
    return true;
}

std::optional<TWindowManagerState> WindowManagerState(SDL_Window* Window)
{
    const std::optional<SDL_SysWMinfo> info = WindowSystemInfo(Window);
    if (!info) return std::nullopt;
    if (info->subsystem == SDL_SYSWM_X11) return StateOnX(info->info.x11.display, info->info.x11.window);
    if (info->subsystem == SDL_SYSWM_WAYLAND) {
        const Uint32 flags = SDL_GetWindowFlags(Window);
        return TWindowManagerState{(flags & SDL_WINDOW_MAXIMIZED) != 0,
                                   (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) == 0};
    }
    return std::nullopt;
}

bool WindowManagerChangedItsWord(const SDL_SysWMmsg& Message, SDL_Window* Window)
{
    if (Message.subsystem != SDL_SYSWM_X11) return false;
    const XEvent& event = Message.msg.x11.event;
    if (event.type != PropertyNotify) return false;
    const std::optional<TXWindow> x = XWindowOf(Window);
    // A property event may concern another window on the same connection.
    if (!x || event.xproperty.window != x->Id) return false;
    Display* connection = x->Connection;
    return event.xproperty.atom == XInternAtom(connection, "_NET_WM_STATE", False) ||
           event.xproperty.atom == XInternAtom(connection, "_NET_FRAME_EXTENTS", False);
}

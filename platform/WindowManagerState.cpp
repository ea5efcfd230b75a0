/*
 * Tells from the _NET_WM_STATE property of an X11 window whether it is neither maximised nor
 * hidden; the answer is empty for a window of another subsystem, when the atom does not exist or
 * when the property cannot be read.
 */
#include "platform/WindowManagerState.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

std::optional<bool> WindowManagerSaysNormal(SDL_Window* Window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(Window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    Display* display = info.info.x11.display;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", True);
    if (state == None) return std::nullopt;  // no window manager has spoken
    const Atom notNormal[] = {XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                              XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False),
                              XInternAtom(display, "_NET_WM_STATE_HIDDEN", False)};
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, info.info.x11.window, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &remaining, &data) != Success)
        return std::nullopt;
    // Stands when the window has no such property, since type is then None. One maximised
    // direction is enough to clear it.
    bool normal = true;
    if (type == XA_ATOM && format == 32) {
        // Xlib hands 32-bit items over as longs, so they are read as Atom, not as 32-bit integers.
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i)
            for (const Atom other : notNormal)
                if (atoms[i] == other) normal = false;
    }
    if (data) XFree(data);
    return normal;
}

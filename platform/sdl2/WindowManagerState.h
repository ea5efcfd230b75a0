// What the window manager has made of a window, read from the window system at the time of the call,
// and on X the one request the program makes to the manager itself: the restored bounds.
// SDL's own window flags are not the manager's word: SDL sets them itself when it asks for a state (at
// creation, and on Wayland with every request), and un-minimising a maximised window leaves them saying
// "restored" under some managers (openbox, fluxbox) while the manager has it maximised. Nor are SDL's
// borders: SDL 3.2 keeps those the window was shown with.
#pragma once

#include <optional>

struct SDL_Window;
struct SDL_SysWMmsg;

struct TBorders {
    int Top = 0, Left = 0, Bottom = 0, Right = 0;
    bool operator==(const TBorders&) const = default;
};

struct TWindowManagerState {
    bool Maximized = false;  // in both directions
    bool Normal = false;     // neither maximised (in either direction) nor minimised
};

// On X, the state the window manager keeps in _NET_WM_STATE. On Wayland, the compositor's last word
// as SDL keeps it in its flags (a client can read no more there). Empty where no window manager runs,
// as on an X server alone, and on other window systems.
std::optional<TWindowManagerState> WindowManagerState(SDL_Window* Window);

// Whether a message of the window system (SDL delivers them once asked to) says that the window
// manager has changed its word on the window: on X, its _NET_WM_STATE or _NET_FRAME_EXTENTS.
bool WindowManagerChangedItsWord(const SDL_SysWMmsg& Message, SDL_Window* Window);

// On X, the widths of the frame the window manager declares around the window (_NET_FRAME_EXTENTS), all 0
// while it declares none. Empty on other window systems.
std::optional<TBorders> FrameExtents(SDL_Window* Window);

// On X, asks the window manager in one request for a client area of Width x Height in a frame whose
// top-left corner is at X, Y: the window keeps X's default (north-west) gravity, under which a manager
// takes the position asked for as its frame's. One request, not SDL's two (a resize, then a move): openbox
// ignores a move alone to where the client area already is, taking it for an application that mistakes
// its client area for its frame, and under SDL 3 that is where the first restore from maximised leaves
// the client area (SDL 3 shows a window with its client area, not its frame, where it was made: centred).
// False on other window systems, where nothing is asked.
bool RequestFrameBounds(SDL_Window* Window, int X, int Y, int Width, int Height);

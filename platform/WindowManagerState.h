// What the window manager has made of a window, read from the window system at the time of the call.
// SDL's own window flags are not the manager's word: SDL sets them itself when it asks for a state (at
// creation, and on Wayland with every request), and un-minimising a maximised window leaves them saying
// "restored" under some managers (openbox, fluxbox) while the manager has it maximised.
#pragma once

#include <optional>

struct SDL_Window;
struct SDL_SysWMmsg;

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

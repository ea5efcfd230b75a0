// The restored bounds of a form's window. The window is made Width x Height client pixels; the first
// time the window manager has it in its normal state (the first restore from maximised), it gets the
// form's Width x Height as its outer size, centred on the screen. Some managers publish the borders
// of the normal state only after the state itself (openbox): while the window stays in that first
// normal state, its bounds follow the borders the manager publishes. From then on the window keeps
// whatever the user and the manager make of it.
//
// The bounds wait for two answers of the window system:
// - Is the window really in its normal state? SDL reports restores that are none (more than one
//   while a maximised window is un-minimised) and misses real ones after them; only the manager can
//   tell. A restore that ends a minimise goes back to the state the window had and sets nothing.
// - Are its borders known? Where the window system tells them, the outer size is the form's; where it
//   says there are none (no window manager), the client area keeps the form's size. Where it cannot
//   tell them (Wayland, which also lets no client place its window), nothing is set: the window keeps
//   the client size it was made with, wherever the compositor puts it.
// On X the bounds go to the window manager as the frame's place and the client area's size in one request
// (see RequestFrameBounds); elsewhere SDL is asked for the client area's size and place.
#pragma once

#include <memory>
#include <optional>

#include "platform/sdl2/WindowManagerState.h"

struct SDL_Window;

// The two questions, answered by the window system; a test answers them itself.
class TWindowQuestions {
public:
    virtual ~TWindowQuestions() = default;
    // The widths of the window's decorations, all 0 where nothing decorates it; empty while the
    // window system cannot tell them.
    virtual std::optional<TBorders> Borders(SDL_Window* Window);
    // Neither maximised nor minimised, as the window manager has the window now.
    virtual bool InNormalState(SDL_Window* Window);
};

class TRestoredBounds {
public:
    // The window system has reported something about the window that may follow a change of its
    // state or its borders; Unminimising when it is a restore that ends a minimise. Gives the window
    // OuterWidth x OuterHeight centred when the policy above says so.
    void Update(SDL_Window* Window, int OuterWidth, int OuterHeight, bool Unminimising);

    std::unique_ptr<TWindowQuestions> Questions = std::make_unique<TWindowQuestions>();

private:
    enum class TStage { BeforeTheFirstNormalState, InTheFirstNormalState, Done };
    TStage FStage = TStage::BeforeTheFirstNormalState;
    TBorders FBorders;  // those the bounds were last set for
};

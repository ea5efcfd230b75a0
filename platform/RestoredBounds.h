// The restored bounds of a form's window. The window is made Width x Height client pixels; the first
// time it is restored from maximised it gets the form's Width x Height as its outer size, centred on
// the screen, and from then on keeps whatever the user and the window manager make of it.
//
// The bounds wait until two questions to the window system have their answers:
// - Is the window really in its normal state? SDL may report more than one restore while a maximised
//   window is un-minimised, before the manager's state comes back; only the manager can tell.
// - Are its borders known? Where the window system tells them, the outer size is the form's; where it
//   says there are none (no window manager), the client area keeps the form's size. Where it cannot
//   tell them (Wayland, which also lets no client place its window), nothing is set: the window keeps
//   the client size it was made with, wherever the compositor puts it.
#pragma once

#include <memory>
#include <optional>

struct SDL_Window;

struct TBorders {
    int Top = 0, Left = 0, Bottom = 0, Right = 0;
};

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
    // A restore of the window reported by the window system; EndsAMinimise when it un-minimises the
    // window, which goes back to the state it had, maximised or not. Gives the window its restored
    // bounds, OuterWidth x OuterHeight centred, once: on the first restore from maximised whose answers
    // are both there.
    void Restored(SDL_Window* Window, int OuterWidth, int OuterHeight, bool EndsAMinimise);

    std::unique_ptr<TWindowQuestions> Questions = std::make_unique<TWindowQuestions>();

private:
    bool FSet = false;
};

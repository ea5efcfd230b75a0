/*
 * Refits a window from SDL's client measure to the form's outer measure, once. TRestoredBounds
 * asks TWindowQuestions for the window's state first and its borders second; while either answer
 * is missing FSet stays false, so a later restore tries again.
 */
#include "platform/RestoredBounds.h"

#include <algorithm>

#include <SDL.h>

#include "platform/WindowManagerState.h"

std::optional<TBorders> TWindowQuestions::Borders(SDL_Window* Window)
{
    TBorders borders;
    if (SDL_GetWindowBordersSize(Window, &borders.Top, &borders.Left, &borders.Bottom, &borders.Right) != 0)
        return std::nullopt;
    return borders;
}

bool TWindowQuestions::InNormalState(SDL_Window* Window)
{
    if (const std::optional<TWindowManagerState> state = WindowManagerState(Window)) return state->Normal;
    return (SDL_GetWindowFlags(Window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) == 0;
}

void TRestoredBounds::Restored(SDL_Window* Window, int OuterWidth, int OuterHeight, bool EndsAMinimise)
{
    if (FSet || EndsAMinimise || !Questions->InNormalState(Window)) return;
    const std::optional<TBorders> borders = Questions->Borders(Window);
    if (!borders) return;
    // Set ahead of the resize, so a window without borders, or one whose display bounds cannot be
    // read below, is settled too.
    FSet = true;
    if (borders->Top + borders->Left + borders->Bottom + borders->Right == 0) return;
    // An 800 x 600 form with borders of 30 on top and 5 elsewhere gets a client area of 790 x 565;
    // SDL takes no size below 1.
    SDL_SetWindowSize(Window, std::max(1, OuterWidth - borders->Left - borders->Right),
                      std::max(1, OuterHeight - borders->Top - borders->Bottom));
    // The outer bounds are centred, so the client area sits below the title bar, not in the middle.
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(Window)), &screen) != 0) return;
    SDL_SetWindowPosition(Window, screen.x + (screen.w - OuterWidth) / 2 + borders->Left,
                          screen.y + (screen.h - OuterHeight) / 2 + borders->Top);
}

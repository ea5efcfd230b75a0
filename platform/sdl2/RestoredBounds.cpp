/*
 * Turns a wanted outer size into a client size by subtracting the window's borders, and centres
 * the result on its display. Update may be called any number of times: FStage and FBorders carry
 * its progress from call to call, and Questions supplies the state and the borders.
 */
#include "platform/sdl2/RestoredBounds.h"

#include <algorithm>

#include <SDL.h>

#include "platform/sdl2/WindowManagerState.h"

std::optional<TBorders> TWindowQuestions::Borders(SDL_Window* Window)
{
    if (const std::optional<TBorders> extents = FrameExtents(Window)) return extents;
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

void TRestoredBounds::Update(SDL_Window* Window, int OuterWidth, int OuterHeight, bool Unminimising)
{
    if (FStage == TStage::Done || Unminimising) return;
    if (!Questions->InNormalState(Window)) {
        // Leaving the first normal state ends the policy for good; before that state, the call
        // just waits.
        if (FStage == TStage::InTheFirstNormalState) FStage = TStage::Done;
        return;
    }
    const std::optional<TBorders> borders = Questions->Borders(Window);
    // Unchanged borders set nothing again, so a later resize by the user stays.
    if (!borders || (FStage == TStage::InTheFirstNormalState && *borders == FBorders)) return;
    FStage = TStage::InTheFirstNormalState;
    // Zero borders are recorded too, so real ones published later differ and get through.
    FBorders = *borders;
    if (*borders == TBorders{}) return;
    // An outer 800 x 600 with borders of 1, and 24 at the top, leaves a client area of 798 x 575.
    const int width = std::max(1, OuterWidth - borders->Left - borders->Right);
    const int height = std::max(1, OuterHeight - borders->Top - borders->Bottom);
    SDL_Rect screen{};
    // A failed display index is negative and becomes display 0.
    const bool onScreen = SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(Window)), &screen) == 0;
    const int left = screen.x + (screen.w - OuterWidth) / 2, top = screen.y + (screen.h - OuterHeight) / 2;
    if (onScreen && RequestFrameBounds(Window, left, top, width, height)) return;
    SDL_SetWindowSize(Window, width, height);
    // The outer bounds are centred, so the client area sits below the title bar, not in the middle.
    if (onScreen) SDL_SetWindowPosition(Window, left + borders->Left, top + borders->Top);
}

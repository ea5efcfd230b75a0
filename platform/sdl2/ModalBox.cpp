// Modal boxes through SDL's message box: it blocks the GUI thread until OK, so no timer ticks while
// it is open. Where no box can be shown (no display), the text has already gone to standard error
// for errors, and the call simply returns.
#include "platform/ModalBox.h"

#include <SDL.h>

#include "platform/Form.h"
#include "platform/sdl2/WindowImpl.h"

void ShowModalBox(const TMessageBoxRequest& Request)
{
    SDL_Window* parent = nullptr;
    if (Request.Owner && Request.Owner->HandleAllocated()) parent = Request.Owner->Handle().Window;
    const Uint32 flags = Request.Icon == TMessageIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(flags, Request.Caption.c_str(), Request.Text.c_str(), parent);
}

/*
 * Translates SDL events into calls on the form. Dispatch picks the handler by event type and
 * leaves window events to DispatchWindowEvent, which also keeps the window's minimised and exposed
 * flags. Both pass changes of the window on to its RestoredBounds, for which a window must exist;
 * mouse and key events go straight to the form.
 */
#include "platform/sdl2/EventDispatch.h"

#include <SDL.h>

#include "platform/Form.h"
#include "platform/sdl2/KeyMap.h"
#include "platform/sdl2/WindowImpl.h"
#include "platform/sdl2/WindowManagerState.h"

namespace {
// Joins the modifiers and the held buttons in one state. Either key of a pair counts, as the KMOD
// masks cover left and right.
TShiftState ShiftFromModifiers(Uint16 Modifiers, Uint32 Buttons)
{
    TShiftState shift;
    shift.Shift = (Modifiers & KMOD_SHIFT) != 0;
    shift.Ctrl = (Modifiers & KMOD_CTRL) != 0;
    shift.Alt = (Modifiers & KMOD_ALT) != 0;
    shift.Left = (Buttons & SDL_BUTTON_LMASK) != 0;
    shift.Right = (Buttons & SDL_BUTTON_RMASK) != 0;
    shift.Middle = (Buttons & SDL_BUTTON_MMASK) != 0;
    return shift;
}

TShiftState CurrentShift()
{
    return ShiftFromModifiers(static_cast<Uint16>(SDL_GetModState()), SDL_GetMouseState(nullptr, nullptr));
}

TMouseButton ButtonFromSDL(Uint8 Button)
{
    if (Button == SDL_BUTTON_RIGHT) return TMouseButton::mbRight;
    if (Button == SDL_BUTTON_MIDDLE) return TMouseButton::mbMiddle;
    return TMouseButton::mbLeft;
}

// Minimising leaves no client area and un-minimising gives it back: both are resizes. Any window event
// may follow a change of the window manager's word on the window, which the restored bounds wait for.
void DispatchWindowEvent(TForm& Form, TWindowImpl& Window, Uint8 Event)
{
    // Must be worked out before the switch, which clears Minimized. SDL also sends RESTORED when a
    // maximised window returns to its normal size, and the flag tells the two apart.
    const bool unminimising = Event == SDL_WINDOWEVENT_RESTORED && Window.Minimized;
    Window.RestoredBounds.Update(Window.Window, Form.Width, Form.Height, unminimising);
    switch (Event) {
    case SDL_WINDOWEVENT_CLOSE: Form.Close(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: Form.DoResize(); break;
    case SDL_WINDOWEVENT_EXPOSED:
        Window.Exposed = true;
        // Asks for painting instead of painting here, so several exposures in the queue can end in
        // one paint.
        Form.Invalidate();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        Window.Minimized = true;
        Form.DoResize();
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        Window.Minimized = false;
        Form.DoResize();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        Window.Minimized = false;
        Form.DoResize();
        break;
    default: break;
    }
}
}  // namespace

void Dispatch(TForm& Form, const SDL_Event& Event)
{
    switch (Event.type) {
    case SDL_QUIT:
        Form.Close();
        break;
    case SDL_WINDOWEVENT:
        // Without a window there are no flags or bounds to update, so the event is dropped.
        if (Form.HandleAllocated()) DispatchWindowEvent(Form, Form.Handle(), Event.window.event);
        break;
    case SDL_SYSWMEVENT:
        if (Form.HandleAllocated() && WindowManagerChangedItsWord(*Event.syswm.msg, Form.Handle().Window))
            Form.Handle().RestoredBounds.Update(Form.Handle().Window, Form.Width, Form.Height, false);
        break;
    case SDL_KEYDOWN: {
        const std::uint16_t key = VirtualKeyFromScancode(Event.key.keysym.scancode);
        // A key without a virtual key code gives 0 and is ignored. The modifiers come from the
        // event, as they were at the key press, while the mouse buttons are read now.
        if (key) Form.DoKeyDown(key, ShiftFromModifiers(Event.key.keysym.mod, SDL_GetMouseState(nullptr, nullptr)));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        Form.DoMouseDown(ButtonFromSDL(Event.button.button), CurrentShift(), Event.button.x, Event.button.y);
        break;
    case SDL_MOUSEBUTTONUP:
        Form.DoMouseUp(ButtonFromSDL(Event.button.button), CurrentShift(), Event.button.x, Event.button.y);
        break;
    case SDL_MOUSEMOTION:
        Form.DoMouseMove(CurrentShift(), Event.motion.x, Event.motion.y);
        break;
    case SDL_MOUSEWHEEL: {
        double notches = Event.wheel.preciseY;
        // SDL reverses the sign under natural scrolling; turning it back gives the wheel's own
        // direction, so a flipped -1 becomes 1. Fine wheels give fractions of a notch.
        if (Event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        int x = 0, y = 0;
        // The pointer's position is asked for separately, in the window's coordinates.
        SDL_GetMouseState(&x, &y);
        Form.DoMouseWheel(notches, CurrentShift(), TPoint{x, y});
        break;
    }
    default: break;
    }
}

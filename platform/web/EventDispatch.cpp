/*
 * Registers callbacks with the browser and turns its key, mouse, wheel and resize events into
 * calls on the form. The form travels as the callbacks' user data, so it must outlive the
 * listeners. A callback's return value says whether the browser's default action is suppressed.
 * ListenToThePage starts the delivery; walkthrough_stop ends it together with the main loop.
 */
#include "platform/web/EventDispatch.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/Form.h"
#include "platform/web/KeyMap.h"
#include "platform/web/WindowImpl.h"

namespace {
// A wheel notch as the browser measures it: 100 pixels (Chromium), 3 lines (Firefox) or a page.
constexpr double PixelsPerNotch = 100.0, LinesPerNotch = 3.0, PagesPerNotch = 1.0;

TForm& FormOf(void* UserData) { return *static_cast<TForm*>(UserData); }

TShiftState ShiftOf(EM_BOOL Shift, EM_BOOL Ctrl, EM_BOOL Alt, unsigned short Buttons)
{
    TShiftState shift;
    shift.Shift = Shift;
    shift.Ctrl = Ctrl;
    shift.Alt = Alt;
    // These bits run left, right, middle, while the numbers in ButtonOf run left, middle, right: a
    // Buttons of 5 means left and middle held.
    shift.Left = (Buttons & 1) != 0;
    shift.Right = (Buttons & 2) != 0;
    shift.Middle = (Buttons & 4) != 0;
    return shift;
}

TShiftState ShiftOf(const EmscriptenMouseEvent& Event)
{
    return ShiftOf(Event.shiftKey, Event.ctrlKey, Event.altKey, Event.buttons);
}

TMouseButton ButtonOf(unsigned short Button)
{
    if (Button == 2) return TMouseButton::mbRight;
    if (Button == 1) return TMouseButton::mbMiddle;
    return TMouseButton::mbLeft;
}

// Keys whose default action would scroll the page.
bool ScrollsThePage(std::uint16_t Key) { return Key == 0x20 || (Key >= 0x21 && Key <= 0x28); }

EM_BOOL KeyDown(int, const EmscriptenKeyboardEvent* Event, void* UserData)
{
    const std::uint16_t key = VirtualKeyFromCode(Event->code);
    // A key without a virtual-key code gives 0: it is not delivered, and ScrollsThePage(0) is
    // false, so the browser keeps it. Keyboard events carry no mouse buttons, hence the 0 for
    // them.
    if (key) FormOf(UserData).DoKeyDown(key, ShiftOf(Event->shiftKey, Event->ctrlKey, Event->altKey, 0));
    return ScrollsThePage(key);
}

EM_BOOL MouseDown(int, const EmscriptenMouseEvent* Event, void* UserData)
{
    FormOf(UserData).DoMouseDown(ButtonOf(Event->button), ShiftOf(*Event), static_cast<int>(Event->clientX),
                                 static_cast<int>(Event->clientY));
    return true;  // no middle-button scrolling, no selection
}

EM_BOOL MouseMove(int, const EmscriptenMouseEvent* Event, void* UserData)
{
    FormOf(UserData).DoMouseMove(ShiftOf(*Event), static_cast<int>(Event->clientX), static_cast<int>(Event->clientY));
    return false;
}

EM_BOOL MouseUp(int, const EmscriptenMouseEvent* Event, void* UserData)
{
    FormOf(UserData).DoMouseUp(ButtonOf(Event->button), ShiftOf(*Event), static_cast<int>(Event->clientX),
                               static_cast<int>(Event->clientY));
    return false;
}

// The browser's wheel delta grows towards the user; the form's notches grow away from the user.
EM_BOOL Wheel(int, const EmscriptenWheelEvent* Event, void* UserData)
{
    const double unit = Event->deltaMode == DOM_DELTA_LINE   ? LinesPerNotch
                        : Event->deltaMode == DOM_DELTA_PAGE ? PagesPerNotch
                                                             : PixelsPerNotch;
    // The quotient is not rounded here: a deltaY of -150 pixels gives 1.5 notches, one of 3 lines
    // gives -1.
    FormOf(UserData).DoMouseWheel(-Event->deltaY / unit, ShiftOf(Event->mouse),
                                  TPoint{static_cast<int>(Event->mouse.clientX), static_cast<int>(Event->mouse.clientY)});
    return true;
}

EM_BOOL Resize(int, const EmscriptenUiEvent*, void* UserData)
{
    TForm& form = FormOf(UserData);
    // The canvas is fitted first, so the form's resize handling runs after the canvas has followed
    // the page.
    FitCanvasToPage(form.Handle());
    form.DoResize();
    return false;
}
}  // namespace

void ListenToThePage(TForm& Form)
{
    const char* page = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(page, &Form, true, KeyDown);
    emscripten_set_mousedown_callback(CanvasSelector, &Form, true, MouseDown);
    // Motion and release are heard on the whole window, so a drag that leaves the canvas is still
    // followed to its end; presses and the wheel count only on the canvas.
    emscripten_set_mousemove_callback(page, &Form, true, MouseMove);
    emscripten_set_mouseup_callback(page, &Form, true, MouseUp);
    emscripten_set_wheel_callback(CanvasSelector, &Form, true, Wheel);
    emscripten_set_resize_callback(page, &Form, true, Resize);
}

void walkthrough_stop()
{
    emscripten_cancel_main_loop();
    // Removes every listener registered through Emscripten's HTML5 API, not just those above, and
    // with them the pointers to the form.
    emscripten_html5_remove_all_event_listeners();
}

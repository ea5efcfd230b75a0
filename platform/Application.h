// The form framework the program stands on, and its entry: the application object with its message
// loop. Its headers here are the same for every backend; each backend implements them in a folder of its
// own, and the toolchain picks one (platform/CMakeLists.txt): platform/sdl2/ on the desktop (SDL 2, with
// X11 for the window manager's word), platform/web/ in the browser (emscripten's html5.h and WebGL 2).
// platform/ is the only place that knows either.
//
// What it does and does not do:
// - One main form (Form.h): Run shows it and runs the message loop on the GUI thread until it is
//   closed, then destroys it. On the desktop, shown maximised, the form gets its first resize once the
//   window manager has maximised it (a second's wait at most), also under managers that maximise a
//   window only after mapping it; no timer ticks before that resize. In the browser the form is the
//   page's canvas, which the page keeps maximised; the page is never closed, so Run never returns
//   (web/Application.cpp).
// - Paint requests are coalesced, one per pass of the loop.
// - Timers (Timer.h) tick between events at 64 Hz at most; missed ticks are not caught up.
// - Every exception leaving a handler, a tick or the creation handler is reported by the application
//   (error box and standard error) and the loop goes on.
// - Modal boxes (MessageBox.h) block the loop: no timer ticks while one is open. Those of the
//   application (its error reports and ShowMessage) have its title as caption and belong to the main
//   form's window (the browser's alert has no caption).
// - When the X server goes away, the process ends at once with status 1 (sdl2/LostDisplay.h).
//
// The other files of the framework: Form and FormTypes, Timer and Clock, Label and LabelGlyph,
// MessageBox and ModalBox, OpenGLContext and PixelFormats (the rendering context on the form's window),
// Bitmap and BitmapHeader (bitmap files), FloatingPoint, FromChars, FileNames (the names and reading of
// the program's data files), Exceptions (the errors the program raises); each backend's own, beside its
// WindowImpl (the window behind a form): on SDL 2 EventDispatch (SDL's events to the form's), KeyMap,
// RestoredBounds and WindowManagerState (the restored bounds of the window, what the window manager
// says and, on X, the request for those bounds that goes to the manager itself), LostDisplay; in the
// browser EventDispatch (the page's events), KeyMap, StbBitmap and StrtodFromChars.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/Form.h"

class TApplication {
public:
    // Starts the window system; fails with EPlatformFatal when there is no display.
    void Initialize();

    // Constructs the form, makes the first one the main form, has the application report whatever
    // leaves the form's handlers and runs its creation handler.
    template <class TFormClass>
    void CreateForm(std::unique_ptr<TFormClass>& Reference) {
        Reference = std::make_unique<TFormClass>();
        if (!MainForm) MainForm = Reference.get();
        Adopt(*Reference);
        Reference->DoCreate();
    }
    // Has the application report whatever leaves the form's handlers.
    void Adopt(TForm& Form);

    // Shows the main form and runs the message loop until it is closed; then destroys the form.
    void Run();
    // One pass of the loop: waits at most until the next timer is due, dispatches what has come,
    // then ticks the due timers. Used by Run and by tests.
    void ProcessMessages(int MaxWaitMilliseconds);

    // Reports an exception the standard way: error box and standard error. The program goes on.
    void ShowException(const std::exception& E);
    // Runs Action, reporting any exception that leaves it.
    void Guard(const std::function<void()>& Action);

    TForm* MainForm = nullptr;
    // The program file's name up to its first ".", lower-cased after the first letter.
    std::string Title;

private:
    // The end of every pass of the loop: the paint request, if one came, then the timers that are due.
    void PaintAndTickDueTimers();
    // Dispatches events to the main form until Done holds, the form is closed or a second has passed;
    // no timer ticks.
    void DispatchForAWhileUntil(const std::function<bool()>& Done);
    void ShowMainForm();
};

extern TApplication* Application;

// Shows Text in a box with the application's title as caption, and waits for OK.
void ShowMessage(const std::string& Text);

// "walkthrough" for "/usr/bin/walkthrough", "Walkthrough" for "WALKTHROUGH.EXE".
std::string TitleFromProgramPath(const std::string& Path);

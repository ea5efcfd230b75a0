// The message loop in the browser. What it implements and what not:
// - The page's events reach the form as they come, between passes of the loop (EventDispatch.h).
// - A pass runs on every animation frame of the page (requestAnimationFrame, through
//   emscripten_set_main_loop), so the loop never holds the browser: the paint request, if one came,
//   then the timers that are due. Timers keep their 64 Hz from the clock whatever the page's frame
//   rate: at 60 frames a second each pass ticks them once, at 144 every second or third pass does;
//   a missed tick is not caught up, as on the desktop. A hidden tab gets no animation frames, and its
//   timers stop until it is shown again.
// - Run never returns: the page has no close; FormDestroy never runs. The page may stop the program
//   (walkthrough_stop, EventDispatch.h) to start a new one in its place: its loop ends and it hears the page no more.
// - The application's title is "walkthrough": the program has no file name in the page.
#include "platform/Application.h"

#include <emscripten.h>

#include "platform/web/EventDispatch.h"

namespace {
void RunOnePass() { Application->ProcessMessages(0); }
}  // namespace

void TApplication::Initialize() { Title = "walkthrough"; }

void TApplication::ProcessMessages(int)
{
    if (MainForm) PaintAndTickDueTimers();
}

void TApplication::ShowMainForm()
{
    MainForm->ShowWindow();
    MainForm->DoResize();
}

void TApplication::Run()
{
    if (!MainForm) return;
    ShowMainForm();
    ListenToThePage(*MainForm);
    emscripten_set_main_loop(RunOnePass, 0, true);
}

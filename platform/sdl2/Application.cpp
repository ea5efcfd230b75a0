// The message loop on SDL 2: SDL's events are waited for until the next timer is due, dispatched to
// the main form, then the due timers tick. Showing the main form waits for its first expose and, when it
// is to be maximised, for the window manager to maximise it, a second at most each.
#include "platform/Application.h"

#include <algorithm>

#include <SDL.h>

#include "platform/Exceptions.h"
#include "platform/FileNames.h"
#include "platform/sdl2/EventDispatch.h"
#include "platform/sdl2/LostDisplay.h"

void TApplication::Initialize()
{
    const std::string program = RunningProgramPath();
    Title = TitleFromProgramPath(program.empty() ? "walkthrough" : program);
    EndProcessWhenTheDisplayIsLost(Title);
    // Left to itself, SDL falls back on its offscreen driver where no display answers, and the program
    // would draw unseen for ever. A driver named in SDL_VIDEODRIVER (as the tests name "offscreen") still
    // wins over this default.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw EPlatformFatal(std::string("cannot start the window system: ") + SDL_GetError());
    // The window manager's changes of a window's state and borders come only as the window system's
    // own messages (see WindowManagerState.h).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void TApplication::ProcessMessages(int MaxWaitMilliseconds)
{
    if (!MainForm) return;
    std::int64_t now = TimerClock();
    std::int64_t wait = static_cast<std::int64_t>(MaxWaitMilliseconds) * 1000;
    for (const auto& timer : MainForm->Timers())
        if (timer->Enabled()) wait = std::min(wait, timer->NextDue() - now);
    if (MainForm->PaintRequested()) wait = 0;

    SDL_Event event;
    bool got = wait > 0 ? SDL_WaitEventTimeout(&event, static_cast<int>((wait + 999) / 1000)) != 0
                        : SDL_PollEvent(&event) != 0;
    while (got) {
        Dispatch(*MainForm, event);
        got = SDL_PollEvent(&event) != 0;
    }
    PaintAndTickDueTimers();
}

void TApplication::DispatchForAWhileUntil(const std::function<bool()>& Done)
{
    const std::int64_t giveUp = MonotonicMicroseconds() + 1000000;
    SDL_Event event;
    while (!Done() && !MainForm->CloseRequested() && MonotonicMicroseconds() < giveUp)
        if (SDL_WaitEventTimeout(&event, 10)) Dispatch(*MainForm, event);
}

void TApplication::ShowMainForm()
{
    TForm& form = *MainForm;
    form.ShowWindow();
    DispatchForAWhileUntil([&] { return form.Exposed(); });
    // The first resize must see the maximised client area, and the start-up view's tick come after it,
    // also where the manager maximises only after mapping the window. A manager that never maximises
    // the window costs the wait's bound (i3 keeps the state SDL asked for and gives the window a tile:
    // no wait).
    if (form.WindowState == TWindowState::wsMaximized) DispatchForAWhileUntil([&] { return form.MaximisedByManager(); });
    form.DoResize();
}

void TApplication::Run()
{
    if (!MainForm) return;
    ShowMainForm();
    while (!MainForm->CloseRequested()) ProcessMessages(100);
    MainForm->DoDestroy();
}

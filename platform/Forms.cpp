// The application object, its message loop and the form's window on SDL2.
#include "platform/Forms.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <unistd.h>

#include <SDL.h>
#include <SDL_opengl.h>

#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "platform/WindowImpl.h"
#include "platform/WindowManagerState.h"

namespace {
TApplication TheApplication;

// Wayland maps a window only with its first picture. A window made maximised there keeps the size it
// was made with (SDL 2.26 with libdecor drops the compositor's first, maximised size), so the form's
// window is made in its normal state and maximised once shown.
bool OnWayland()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) == "wayland";
}

std::string ProgramPath()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return "walkthrough";
    return std::string(path, static_cast<size_t>(length));
}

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
}  // namespace

TApplication* Application = &TheApplication;

std::string TitleFromProgramPath(const std::string& Path)
{
    const size_t slash = Path.find_last_of('/');
    std::string name = slash == std::string::npos ? Path : Path.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    for (size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}

std::string MessageWithFullStop(const std::string& Message)
{
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.') return Message + ".";
    return Message;
}

// ---- form -------------------------------------------------------------------------------------

TForm::TForm() = default;

TForm::~TForm()
{
    if (FWindow && FWindow->Window && SDL_WasInit(SDL_INIT_VIDEO)) SDL_DestroyWindow(FWindow->Window);
}

TTimer* TForm::AddTimer()
{
    FTimers.push_back(std::make_unique<TTimer>());
    return FTimers.back().get();
}

TLabel* TForm::AddLabel()
{
    FLabels.push_back(std::make_unique<TLabel>());
    return FLabels.back().get();
}

bool TForm::HandleAllocated() const { return FWindow && FWindow->Window; }

TWindowImpl& TForm::Handle()
{
    if (HandleAllocated()) return *FWindow;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) throw EPlatformFatal("the window system has not been started");
    FWindow = std::make_unique<TWindowImpl>();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (WindowState == TWindowState::wsMaximized && !OnWayland()) flags |= SDL_WINDOW_MAXIMIZED;
    for (int depth : {24, 16}) {
        ApplyPixelFormatAttributes(depth);
        FWindow->Window = SDL_CreateWindow(Caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           Width, Height, flags);
        if (FWindow->Window) break;
    }
    if (!FWindow->Window)
        throw EPlatformFatal(std::string("cannot open a window with OpenGL: ") + SDL_GetError());
    return *FWindow;
}

int TForm::ClientWidth() const
{
    if (!HandleAllocated()) return Width;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(FWindow->Window, &width, &height);
    return width;
}

int TForm::ClientHeight() const
{
    if (!HandleAllocated()) return Height;
    if (FWindow->Minimized) return 0;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(FWindow->Window, &width, &height);
    return height;
}

void TForm::SetClientSize(int NewWidth, int NewHeight)
{
    SDL_SetWindowSize(Handle().Window, NewWidth, NewHeight);
}

void TForm::Paint()
{
    if (OnPaint) OnPaint(this);
}

void TForm::Invalidate() { FPaintRequested = true; }

void TForm::Close() { FCloseRequested = true; }

void TForm::DoCreate()
{
    Application->Guard([this] {
        if (OnCreate) OnCreate(this);
    });
}

void TForm::DoDestroy()
{
    if (FDestroyed) return;
    FDestroyed = true;
    if (HandleAllocated()) SDL_HideWindow(FWindow->Window);
    Application->Guard([this] {
        if (OnDestroy) OnDestroy(this);
    });
    if (HandleAllocated()) {
        SDL_DestroyWindow(FWindow->Window);
        FWindow->Window = nullptr;
    }
}

void TForm::DoResize()
{
    const int width = ClientWidth(), height = ClientHeight();
    if (width == FLastResizeWidth && height == FLastResizeHeight) return;
    FLastResizeWidth = width;
    FLastResizeHeight = height;
    Application->Guard([this] {
        if (OnResize) OnResize(this);
    });
}

void TForm::DoPaintRequest()
{
    FPaintRequested = false;
    Application->Guard([this] {
        Paint();
        DrawLabels();
    });
}

void TForm::DoKeyDown(std::uint16_t Key, TShiftState Shift)
{
    Application->Guard([&] {
        if (OnKeyDown) OnKeyDown(this, Key, Shift);
    });
}

void TForm::DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Application->Guard([&] {
        if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
    });
}

void TForm::DoMouseMove(TShiftState Shift, int X, int Y)
{
    Application->Guard([&] {
        if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
    });
}

void TForm::DoMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Application->Guard([&] {
        if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
    });
}

void TForm::DoMouseWheel(double Notches, TShiftState Shift, TPoint MousePos)
{
    FWheelRemainder += Notches;
    while (FWheelRemainder >= 1.0) {
        FWheelRemainder -= 1.0;
        bool handled = false;
        Application->Guard([&] {
            if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
        });
    }
    while (FWheelRemainder <= -1.0) {
        FWheelRemainder += 1.0;
        bool handled = false;
        Application->Guard([&] {
            if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
        });
    }
}

// ---- application --------------------------------------------------------------------------------

void TApplication::Initialize()
{
    Title = TitleFromProgramPath(ProgramPath());
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw EPlatformFatal(std::string("cannot start the window system: ") + SDL_GetError());
    // The window manager's changes of a window's state and borders come only as the window system's
    // own messages (see WindowManagerState.h).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void TApplication::ShowException(const std::exception& E)
{
    const std::string text = MessageWithFullStop(MessageOf(E));
    const auto* located = dynamic_cast<const Exception*>(&E);
    if (located && !located->Where.empty())
        std::fprintf(stderr, "%s: %s: %s\n", Title.c_str(), located->Where.c_str(), text.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", Title.c_str(), text.c_str());
    std::fflush(stderr);
    ShowMessageBox({Title, text, TMessageIcon::Error});
}

void TApplication::Guard(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const EPlatformFatal&) {
        throw;
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
}

namespace {
// Minimising leaves no client area and un-minimising gives it back: both are resizes. Any window event
// may follow a change of the window manager's word on the window, which the restored bounds wait for.
void DispatchWindowEvent(TForm& Form, TWindowImpl& Window, Uint8 Event)
{
    const bool unminimising = Event == SDL_WINDOWEVENT_RESTORED && Window.Minimized;
    Window.RestoredBounds.Update(Window.Window, Form.Width, Form.Height, unminimising);
    switch (Event) {
    case SDL_WINDOWEVENT_CLOSE: Form.Close(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: Form.DoResize(); break;
    case SDL_WINDOWEVENT_EXPOSED:
        Window.Exposed = true;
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

void Dispatch(TForm& Form, const SDL_Event& Event)
{
    switch (Event.type) {
    case SDL_QUIT:
        Form.Close();
        break;
    case SDL_WINDOWEVENT:
        if (Form.HandleAllocated()) DispatchWindowEvent(Form, Form.Handle(), Event.window.event);
        break;
    case SDL_SYSWMEVENT:
        if (Form.HandleAllocated() && WindowManagerChangedItsWord(*Event.syswm.msg, Form.Handle().Window))
            Form.Handle().RestoredBounds.Update(Form.Handle().Window, Form.Width, Form.Height, false);
        break;
    case SDL_KEYDOWN: {
        const std::uint16_t key = VirtualKeyFromScancode(Event.key.keysym.scancode);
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
        if (Event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        Form.DoMouseWheel(notches, CurrentShift(), TPoint{x, y});
        break;
    }
    default: break;
    }
}

// Dispatches events until Done holds, the form is closed or a second has passed; no timer ticks.
template <class Condition>
void DispatchForAWhileUntil(TForm& Form, Condition Done)
{
    const std::int64_t giveUp = MonotonicMicroseconds() + 1000000;
    SDL_Event event;
    while (!Done() && !Form.CloseRequested() && MonotonicMicroseconds() < giveUp)
        if (SDL_WaitEventTimeout(&event, 10)) Dispatch(Form, event);
}

// The window manager says the window is maximised, and has given it its maximised size: a manager
// that maximises after mapping the window (fluxbox) keeps the state SDL asked for before the window
// gets its size. Where no window manager runs, nothing will change.
bool ManagerHasMaximised(const TForm& Form, TWindowImpl& Window)
{
    const std::optional<TWindowManagerState> state = WindowManagerState(Window.Window);
    if (!state) return true;
    int width = 0, height = 0;
    SDL_GetWindowSize(Window.Window, &width, &height);
    return state->Maximized && (width != Form.Width || height != Form.Height);
}

// The form's background, as the window system has it erased, presented as the window's first picture.
void PresentBackground(const TForm& Form, TWindowImpl& Window)
{
    if (!SDL_GL_GetCurrentContext()) return;
    glPushAttrib(GL_COLOR_BUFFER_BIT);
    glClearColor(static_cast<float>(Form.Color & 0xFF) / 255.0f, static_cast<float>((Form.Color >> 8) & 0xFF) / 255.0f,
                 static_cast<float>((Form.Color >> 16) & 0xFF) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
    SDL_GL_SwapWindow(Window.Window);
}
}  // namespace

void TApplication::ProcessMessages(int MaxWaitMilliseconds)
{
    if (!MainForm) return;
    std::int64_t now = MonotonicMicroseconds();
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
    if (MainForm->PaintRequested() && !MainForm->CloseRequested()) MainForm->DoPaintRequest();

    now = MonotonicMicroseconds();
    for (const auto& timer : MainForm->Timers()) {
        if (MainForm->CloseRequested()) break;
        if (timer->TickIfDue(now))
            Guard([&] {
                if (timer->OnTimer) timer->OnTimer(MainForm);
            });
    }
}

void TApplication::Run()
{
    if (!MainForm) return;
    TWindowImpl& window = MainForm->Handle();
    const bool maximised = MainForm->WindowState == TWindowState::wsMaximized;
    SDL_ShowWindow(window.Window);
    if (OnWayland()) {
        // A maximise asked for before the window is mapped comes back as three resizes (maximised,
        // restored, maximised again): the window is mapped with its background first.
        PresentBackground(*MainForm, window);
        if (maximised) SDL_MaximizeWindow(window.Window);
    } else {
        if (maximised) SDL_MaximizeWindow(window.Window);
        // Showing is asynchronous on X: the window is on the screen with its first expose.
        DispatchForAWhileUntil(*MainForm, [&] { return window.Exposed; });
    }
    // The first resize must see the maximised client area, and the start-up view's tick come after it,
    // also where the manager maximises only after mapping the window. A manager that never maximises
    // the window costs the wait's bound (i3 keeps the state SDL asked for and gives the window a tile:
    // no wait).
    if (maximised) DispatchForAWhileUntil(*MainForm, [&] { return ManagerHasMaximised(*MainForm, window); });
    MainForm->DoResize();

    while (!MainForm->CloseRequested()) ProcessMessages(100);
    MainForm->DoDestroy();
}

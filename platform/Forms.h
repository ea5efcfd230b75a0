// The form framework the program stands on: an application object with its message loop, a form
// (one top-level window with events), timers and a label.
//
// Implemented on SDL2. What it does and does not do:
// - One main form. Its window is made on first need (GetDC asks for it), hidden, Width x Height client
//   pixels, with an OpenGL drawable. Run shows it, maximised when WindowState says so: it waits (a
//   second at most) until the window manager has maximised it, so the first resize sees the maximised
//   client area, also under managers that maximise a window only after mapping it.
// - The first restore from maximised gives the window its restored bounds: Width x Height outer
//   pixels centred on the screen where the window system tells the borders (X11). Wayland tells
//   neither the borders nor lets a client place its window: there the window keeps Width x Height
//   client pixels wherever the compositor puts it (RestoredBounds.h).
// - ClientWidth and ClientHeight are the drawable size in pixels, so HiDPI screens are right; mouse
//   positions are window coordinates. A minimised window has a client height of 0.
// - OnResize runs whenever the client size changes, minimising and restoring included, and only then.
// - Paint requests (expose, Invalidate) run Paint, then draw the labels; they are coalesced, one per
//   pass of the loop.
// - Timers tick on the GUI thread between events at 64 Hz at most (15.625 ms resolution); an interval
//   is rounded up to a whole number of those periods; a late tick does not bunch up: missed ticks are
//   not caught up.
// - Every exception leaving a handler, a tick or the creation handler is reported by the application
//   (error box and standard error) and the loop goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TForm;
class TTimer;

using TObject = void;  // senders are passed and never used

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Modifier keys held during an input event.
struct TShiftState {
    bool Shift = false, Alt = false, Ctrl = false, Left = false, Right = false, Middle = false;
};

struct TPoint { int X = 0; int Y = 0; };

using TColor = std::uint32_t;            // 0x00BBGGRR
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clPurple = 0x800080;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;

// Windows virtual-key code for an SDL scancode; 0 for a key without one.
std::uint16_t VirtualKeyFromScancode(int Scancode);

class TTimer {
public:
    TTimer() = default;
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    unsigned Interval = 1000;     // milliseconds
    TNotifyEvent OnTimer;

    bool Enabled() const { return FEnabled; }
    // Setting the value it already has does nothing: a running timer is not restarted.
    void SetEnabled(bool Value);

    // The period the timer really ticks at, in microseconds.
    std::int64_t PeriodMicroseconds() const;
    // For the message loop: ticks the timer if it is due at Now (microseconds); a late tick moves the
    // next one a full period past Now instead of catching up.
    bool TickIfDue(std::int64_t Now);
    std::int64_t NextDue() const { return FNextDue; }

    static constexpr std::int64_t ResolutionMicroseconds = 15625;

private:
    bool FEnabled = false;
    std::int64_t FNextDue = 0;
};

class TLabel {
public:
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::string Caption;
    TColor Color = clBlack;
    TColor FontColor = clWhite;
};

struct TWindowImpl;  // the platform's window behind a form

class TForm {
public:
    TForm();
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    std::string Caption;
    int Width = 0, Height = 0;    // restored outer size (the client size until the first restore)
    TColor Color = 0;
    TWindowState WindowState = TWindowState::wsNormal;

    TNotifyEvent OnCreate, OnDestroy, OnResize, OnPaint;
    TKeyEvent OnKeyDown;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelUpDownEvent OnMouseWheelDown, OnMouseWheelUp;

    // The drawable size in pixels (the restored size before the window exists).
    virtual int ClientWidth() const;
    virtual int ClientHeight() const;
    // Resizes the window so its client area is Width x Height window units.
    void SetClientSize(int NewWidth, int NewHeight);

    // The form's paint method: raises OnPaint.
    void Paint();
    // Asks for a paint request of the whole client area; it comes on the next pass of the loop.
    void Invalidate();
    void Close();

    bool HandleAllocated() const;
    // The platform window, made on first need.
    TWindowImpl& Handle();

    // Components in the order they were made; the form owns them.
    TTimer* AddTimer();
    TLabel* AddLabel();
    const std::vector<std::unique_ptr<TTimer>>& Timers() const { return FTimers; }

    // Runs OnCreate; called by the application once the form is constructed.
    void DoCreate();
    // Runs OnDestroy while the window still exists, then destroys the window.
    void DoDestroy();

    // Dispatch helpers the message loop (and tests) use to deliver events.
    void DoResize();
    void DoPaintRequest();
    void DoKeyDown(std::uint16_t Key, TShiftState Shift);
    void DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void DoMouseMove(TShiftState Shift, int X, int Y);
    void DoMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // Wheel motion in notches, positive away from the user; fractions add up into whole notches.
    void DoMouseWheel(double Notches, TShiftState Shift, TPoint MousePos);

    bool CloseRequested() const { return FCloseRequested; }
    bool PaintRequested() const { return FPaintRequested; }

private:
    friend class TApplication;
    std::unique_ptr<TWindowImpl> FWindow;
    std::vector<std::unique_ptr<TTimer>> FTimers;
    std::vector<std::unique_ptr<TLabel>> FLabels;
    bool FCloseRequested = false;
    bool FPaintRequested = false;
    bool FDestroyed = false;
    double FWheelRemainder = 0.0;
    int FLastResizeWidth = -1, FLastResizeHeight = -1;
    void DrawLabels();
};

class TApplication {
public:
    // Starts the window system; fails with EPlatformFatal when there is no display.
    void Initialize();

    // Constructs the form, makes the first one the main form, runs its creation handler.
    template <class TFormClass>
    void CreateForm(std::unique_ptr<TFormClass>& Reference) {
        Reference = std::make_unique<TFormClass>();
        if (!MainForm) MainForm = Reference.get();
        Reference->DoCreate();
    }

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
};

extern TApplication* Application;

// "walkthrough" for "/usr/bin/walkthrough", "Walkthrough" for "WALKTHROUGH.EXE".
std::string TitleFromProgramPath(const std::string& Path);
// The message with "." added when its last character sorts after ".".
std::string MessageWithFullStop(const std::string& Message);
// Microseconds on a monotonic clock.
std::int64_t MonotonicMicroseconds();

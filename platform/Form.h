// The form: one top-level window with its events, its timers and its label. As the desktop has it
// (sdl2/Form.cpp); the browser's window is the page's canvas (web/Form.cpp says what differs).
// - Its window is made on first need (setting the pixel format on its device context asks for it),
//   hidden, Width x Height client pixels, with an OpenGL drawable of the form's WindowFormat.
//   ShowWindow shows it, maximised when WindowState says so; the application then waits for the window
//   system before the first resize (Application.h).
// - The first restore from maximised gives the window its restored bounds: Width x Height outer
//   pixels centred on the screen where the window system tells the borders (X11). Wayland tells
//   neither the borders nor lets a client place its window: there the window keeps Width x Height
//   client pixels wherever the compositor puts it (RestoredBounds.h).
// - ClientWidth and ClientHeight are the drawable size in pixels, so HiDPI screens are right; mouse
//   positions are window coordinates. A minimised window has a client height of 0.
// - OnResize runs whenever the client size changes, minimising and restoring included, and only then.
// - A paint request (expose, Invalidate) runs Paint, then draws the labels.
// - Every handler runs through HandlerGuard: the application's guard reports every exception that
//   leaves it (Application.h). A form without one lets it go on to its caller.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FormTypes.h"
#include "platform/Label.h"
#include "platform/Timer.h"

struct TWindowImpl;  // the platform's window behind a form

// The OpenGL drawable a window is made with; it cannot change once the window exists. The colour is
// always RGBA with 8 bits a channel. DepthBits 0 is no depth buffer; where 24 bits cannot be had, the
// window gets 16.
struct TWindowFormat {
    bool DoubleBuffered = true;
    int DepthBits = 24;
};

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
    std::function<void(const std::function<void()>& Handler)> HandlerGuard;

    // Before the window is made: what its drawable will be.
    TWindowFormat WindowFormat;

    // The drawable size in pixels (the restored size before the window exists).
    virtual int ClientWidth() const;
    virtual int ClientHeight() const;
    // Resizes the window so its client area is Width x Height window units.
    void SetClientSize(int NewWidth, int NewHeight);

    // Shows the window, maximised when WindowState says so. Showing is asynchronous on X11: the window
    // is on the screen with its first expose (Exposed).
    void ShowWindow();
    // The window system has shown the window at least once.
    bool Exposed() const;
    // The window manager says the window is maximised and has given it its maximised size (a manager
    // may maximise only after mapping the window, keeping the state SDL asked for until then); true
    // where no window manager runs, as nothing will change.
    bool MaximisedByManager() const;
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
    void Guard(const std::function<void()>& Handler);

    std::unique_ptr<TWindowImpl> FWindow;
    std::vector<std::unique_ptr<TTimer>> FTimers;
    std::vector<std::unique_ptr<TLabel>> FLabels;
    bool FCloseRequested = false;
    bool FPaintRequested = false;
    bool FDestroyed = false;
    double FWheelRemainder = 0.0;
    int FLastResizeWidth = -1, FLastResizeHeight = -1;
};

// The form: one top-level window with its events, its timers and its label.
// - Its window is made on first need (GetDC asks for it), hidden, Width x Height client pixels, with
//   an OpenGL drawable. Show shows it, maximised when WindowState says so: it waits (a second at most)
//   until the window manager has maximised it, so the first resize sees the maximised client area,
//   also under managers that maximise a window only after mapping it.
// - The first restore from maximised gives the window its restored bounds: Width x Height outer
//   pixels centred on the screen where the window system tells the borders (X11). Wayland tells
//   neither the borders nor lets a client place its window: there the window keeps Width x Height
//   client pixels wherever the compositor puts it (RestoredBounds.h).
// - ClientWidth and ClientHeight are the drawable size in pixels, so HiDPI screens are right; mouse
//   positions are window coordinates. A minimised window has a client height of 0.
// - OnResize runs whenever the client size changes, minimising and restoring included, and only then.
// - A paint request (expose, Invalidate) runs Paint, then draws the labels.
// - Every exception leaving a handler is reported by the application (Application.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/FormTypes.h"
#include "platform/Label.h"
#include "platform/Timer.h"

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

    // Shows the window as WindowState says and runs the first resize.
    void Show();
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
    std::unique_ptr<TWindowImpl> FWindow;
    std::vector<std::unique_ptr<TTimer>> FTimers;
    std::vector<std::unique_ptr<TLabel>> FLabels;
    bool FCloseRequested = false;
    bool FPaintRequested = false;
    bool FDestroyed = false;
    double FWheelRemainder = 0.0;
    int FLastResizeWidth = -1, FLastResizeHeight = -1;
};

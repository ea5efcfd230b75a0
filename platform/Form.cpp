// What the form does on every backend: its components, and the delivery of events to its handlers
// through the handler guard. The window behind it is the backend's (sdl2/Form.cpp, web/Form.cpp).
#include "platform/Form.h"

TTimer* TForm::AddTimer()
{
    // The vector holds pointers, so the address returned here stays valid when later additions
    // make it grow.
    FTimers.push_back(std::make_unique<TTimer>());
    return FTimers.back().get();
}

TLabel* TForm::AddLabel()
{
    FLabels.push_back(std::make_unique<TLabel>());
    return FLabels.back().get();
}

void TForm::Paint()
{
    if (OnPaint) OnPaint(this);
}

void TForm::Invalidate() { FPaintRequested = true; }

void TForm::Close() { FCloseRequested = true; }

void TForm::Guard(const std::function<void()>& Handler)
{
    if (HandlerGuard)
        HandlerGuard(Handler);
    else
        Handler();
}

void TForm::DoCreate()
{
    Guard([this] {
        if (OnCreate) OnCreate(this);
    });
}

void TForm::DoResize()
{
    const int width = ClientWidth(), height = ClientHeight();
    if (width == FLastResizeWidth && height == FLastResizeHeight) return;
    // Stored before the handler runs, so a DoResize from inside OnResize at the same size returns
    // at once, and a handler that throws is not run again for that size. Both start at -1, so the
    // first call gets through.
    FLastResizeWidth = width;
    FLastResizeHeight = height;
    Guard([this] {
        if (OnResize) OnResize(this);
    });
}

void TForm::DoKeyDown(std::uint16_t Key, TShiftState Shift)
{
    Guard([&] {
        // OnKeyDown takes the key by reference, but a change to it reaches only this function's
        // copy, not the caller.
        if (OnKeyDown) OnKeyDown(this, Key, Shift);
    });
}

void TForm::DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Guard([&] {
        if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
    });
}

void TForm::DoMouseMove(TShiftState Shift, int X, int Y)
{
    Guard([&] {
        if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
    });
}

void TForm::DoMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Guard([&] {
        if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
    });
}

void TForm::DoMouseWheel(double Notches, TShiftState Shift, TPoint MousePos)
{
    // The remainder carries over between calls: 0.75 runs nothing, another 0.75 makes 1.5, which
    // runs OnMouseWheelUp once and leaves 0.5.
    FWheelRemainder += Notches;
    while (FWheelRemainder >= 1.0) {
        // Taken off before the handler runs, so an exception that leaves Guard does not deliver
        // the same notch again.
        FWheelRemainder -= 1.0;
        bool handled = false;
        Guard([&] {
            if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, handled);
        });
    }
    while (FWheelRemainder <= -1.0) {
        FWheelRemainder += 1.0;
        // Fresh for each notch and not read afterwards: a handler that sets it does not stop the
        // remaining notches.
        bool handled = false;
        Guard([&] {
            if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, handled);
        });
    }
}

// The main form of the walk-through: its components, event bindings and handlers. The form binds:
// its start-up sequence is here, and every other handler is one call into the layer that owns the
// work (the frame, the view and the display lists in scene/, the keyboard, mouse and timers in
// interaction/).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Form.h"
#include "platform/OpenGLContext.h"

class TfrmGL : public TForm {
public:
    TfrmGL();

    TLabel* Label1;
    TTimer* Timer4;  // draws a frame on every tick
    TTimer* Timer2;  // swings the doors
    TTimer* Timer3;  // lift trip to level 2
    TTimer* Timer5;  // lift trip to level 3
    TTimer* Timer6;  // start-up view, first tick only

    TDeviceContext DC;
    TRenderingContext RC;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormResize(TObject* Sender);
    // Reads a bitmap file and makes it the current texture image, bottom row first. One of the form's
    // two published methods; the display lists and the building, below the form, call the upload it
    // forwards to (models/TextureGL.h) directly.
    void PrepareImage(const std::string& FileName);
    void Init();
    void FormPaint(TObject* Sender);
    void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
    void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseWheelDown(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void FormMouseWheelUp(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled);
    void Timer4Timer(TObject* Sender);
    void Timer2Timer(TObject* Sender);
    void Timer3Timer(TObject* Sender);
    void Timer5Timer(TObject* Sender);
    void Timer6Timer(TObject* Sender);
};

extern std::unique_ptr<TfrmGL> frmGL;

// The main form: its stored properties, components and event bindings, and the start-up sequence.
#include "app/Unit1.h"

#include <GL/gl.h>

#include "app/PixelFormat.h"
#include "interaction/Keyboard.h"
#include "interaction/Mouse.h"
#include "interaction/Timers.h"
#include "models/TextureGL.h"
#include "platform/Application.h"
#include "scene/DisplayLists.h"
#include "scene/Frame.h"
#include "scene/SceneState.h"
#include "scene/View.h"

// Null at the start; main hands it to Application->CreateForm.
std::unique_ptr<TfrmGL> frmGL;

namespace {
// Makes a callable for an event field out of a member function. Whatever arguments the event
// carries are forwarded, so handlers with different signatures share this one helper, and a
// reference such as Key arrives as a reference. The lambda keeps a plain pointer: the form must
// outlive every call.
template <class Handler>
auto Bind(TfrmGL* Form, Handler Method)
{
    return [Form, Method](auto&&... Arguments) { (Form->*Method)(std::forward<decltype(Arguments)>(Arguments)...); };
}

TTimer* MakeTimer(TfrmGL* Form, bool Enabled, void (TfrmGL::*Handler)(TObject*))
{
    TTimer* timer = Form->AddTimer();
    timer->Interval = 1;
    timer->OnTimer = Bind(Form, Handler);
    // Enabling comes last, so a timer that starts at once already has its interval and handler.
    timer->SetEnabled(Enabled);
    return timer;
}
}  // namespace

TfrmGL::TfrmGL()
{
    Caption = "Form1";
    Width = 701;
    Height = 484;
    Color = clPurple;

    Label1 = AddLabel();
    Label1->Left = 32;
    Label1->Top = 8;
    Label1->Width = 6;
    Label1->Height = 13;
    Label1->Caption = "1";
    Label1->Color = clBlack;
    Label1->FontColor = clWhite;

    // Only Timer4 and Timer6 run from the start. The other three are handed to PressKey by
    // FormKeyDown.
    Timer4 = MakeTimer(this, true, &TfrmGL::Timer4Timer);
    Timer2 = MakeTimer(this, false, &TfrmGL::Timer2Timer);
    Timer3 = MakeTimer(this, false, &TfrmGL::Timer3Timer);
    Timer5 = MakeTimer(this, false, &TfrmGL::Timer5Timer);
    Timer6 = MakeTimer(this, true, &TfrmGL::Timer6Timer);

    OnCreate = Bind(this, &TfrmGL::FormCreate);
    OnDestroy = Bind(this, &TfrmGL::FormDestroy);
    OnResize = Bind(this, &TfrmGL::FormResize);
    OnPaint = Bind(this, &TfrmGL::FormPaint);
    OnKeyDown = Bind(this, &TfrmGL::FormKeyDown);
    OnMouseDown = Bind(this, &TfrmGL::FormMouseDown);
    OnMouseMove = Bind(this, &TfrmGL::FormMouseMove);
    OnMouseUp = Bind(this, &TfrmGL::FormMouseUp);
    OnMouseWheelDown = Bind(this, &TfrmGL::FormMouseWheelDown);
    OnMouseWheelUp = Bind(this, &TfrmGL::FormMouseWheelUp);
}

void TfrmGL::FormCreate(TObject*)
{
    DoorAngle3 = 0;
    FloorLevel = 3;
    LiftOffset = 0.0;
    DoorAngle1 = 0;
    WindowState = TWindowState::wsMaximized;

    // Each step needs the one before it: the pixel format is set before a context is created from
    // DC, and the context must be current before the first gl call below.
    DC = GetDC(*this);
    SetDCPixelFormat(DC);
    RC = CreateRenderingContext(DC);
    MakeCurrent(DC, RC);
    glShadeModel(GL_FLAT);
    glDisable(GL_FOG);

    // Compiles the display lists, so it must stay after MakeCurrent.
    Init();

    LoadModels(ShowMessage);

    CameraYaw = 0;

    SkinTexture = std::make_unique<TTextureGL>();
    SkinTexture->LoadFromFile("casual02_m_251.bmp");
}

void TfrmGL::FormDestroy(TObject*)
{
    // Undoes FormCreate in reverse: the context is let go before it is deleted, and the device
    // context is released last. Clearing both fields keeps them from holding dead handles.
    MakeCurrent({}, {});
    DeleteRenderingContext(RC);
    ReleaseDC(*this, DC);
    RC = {};
    DC = {};
}

void TfrmGL::FormResize(TObject*)
{
    // A new frame is requested only when SetViewForClientArea reports true.
    if (SetViewForClientArea(ClientWidth(), ClientHeight())) Invalidate();
}

// The leading :: picks the free function; without it the method would call itself without end.
void TfrmGL::PrepareImage(const std::string& FileName) { ::PrepareImage(FileName); }

void TfrmGL::Init() { SetFixedStateAndCompileLists(); }

void TfrmGL::FormPaint(TObject*) { DrawFrame(DC); }

void TfrmGL::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState) { PressKey(Key, *Timer2, *Timer3, *Timer5); }

void TfrmGL::FormMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) { StartDrag(X, Y); }

void TfrmGL::FormMouseMove(TObject*, TShiftState, int X, int Y) { MoveMouse(X, Y); }

void TfrmGL::FormMouseUp(TObject*, TMouseButton, TShiftState, int, int) { EndDrag(); }

void TfrmGL::FormMouseWheelDown(TObject*, TShiftState, TPoint, bool&) { LowerViewer(); }

void TfrmGL::FormMouseWheelUp(TObject*, TShiftState, TPoint, bool&) { RaiseViewer(); }

// The frame is drawn inside the tick: no paint request is made or awaited.
void TfrmGL::Timer4Timer(TObject*) { Paint(); }

// This handler and the lift handlers below pass their own timer by reference, so the step that a
// tick runs can act on the timer that drives it.
void TfrmGL::Timer2Timer(TObject*) { SwingDoors(*Timer2); }

void TfrmGL::Timer3Timer(TObject*) { MoveLiftDown(*Timer3); }

void TfrmGL::Timer5Timer(TObject*) { MoveLiftUp(*Timer5); }

void TfrmGL::Timer6Timer(TObject*) { TurnToStartUpView(*Timer6); }

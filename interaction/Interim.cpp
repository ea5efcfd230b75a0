// Until the keyboard, mouse and timers are wired: the repaint timer draws, the rest does nothing.
#include "app/Unit1.h"

void TfrmGL::FormKeyDown(TObject*, std::uint16_t&, TShiftState) {}
void TfrmGL::FormMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TfrmGL::FormMouseMove(TObject*, TShiftState, int, int) {}
void TfrmGL::FormMouseUp(TObject*, TMouseButton, TShiftState, int, int) {}
void TfrmGL::FormMouseWheelDown(TObject*, TShiftState, TPoint, bool&) {}
void TfrmGL::FormMouseWheelUp(TObject*, TShiftState, TPoint, bool&) {}
void TfrmGL::Timer4Timer(TObject*) { Paint(); }
void TfrmGL::Timer2Timer(TObject*) {}
void TfrmGL::Timer3Timer(TObject*) {}
void TfrmGL::Timer5Timer(TObject*) {}
void TfrmGL::Timer6Timer(TObject*) { Timer6->SetEnabled(false); }

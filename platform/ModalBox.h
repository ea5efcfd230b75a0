// The window system's own modal box with one OK button, which MessageBox.h shows when no test has put
// a handler in its place. Each backend has its own (sdl2/ModalBox.cpp, web/ModalBox.cpp); both block
// the GUI thread until OK, so no timer ticks while the box is open.
#pragma once

#include "platform/MessageBox.h"

void ShowModalBox(const TMessageBoxRequest& Request);

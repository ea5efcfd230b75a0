// The browser's modal box is alert(): it holds the page's only thread until OK, so no timer ticks and
// no frame is drawn while it is open, as on the desktop. It has no caption and no icon of its own:
// the browser names the page's origin above the text.
#include "platform/ModalBox.h"

#include <emscripten.h>

EM_JS(void, Alert, (const char* Text), { alert(UTF8ToString(Text)); });

void ShowModalBox(const TMessageBoxRequest& Request) { Alert(Request.Text.c_str()); }

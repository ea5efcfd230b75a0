// The page's events to the form's, through html5.h: keys (on the whole page) to virtual-key codes,
// mouse buttons (on the canvas), motion and release (on the whole page, so a drag goes on outside the
// canvas), wheel notches and the page's resizes. Arrow keys, Space and the keys that scroll do not
// scroll the page, a wheel over the canvas neither scrolls nor zooms it, and a right-button drag opens
// no menu (the page stops that, index.html).
#pragma once

class TForm;

// From now on the page's events go to Form.
void ListenToThePage(TForm& Form);

// For the page, which starts the program again with a file dropped on it (platform/web/site): ends
// the message loop and stops listening to the page.
extern "C" void walkthrough_stop();

// SDL's events to the form's: window events to resizes, paint requests, closing and the restored
// bounds; keys to virtual-key codes (keys without one are not delivered); mouse buttons, motion and
// wheel notches with the modifier keys and buttons held.
#pragma once

union SDL_Event;
class TForm;

// Delivers one event to the form.
void Dispatch(TForm& Form, const SDL_Event& Event);

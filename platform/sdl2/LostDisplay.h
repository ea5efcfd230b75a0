// A program whose display goes away cannot go on, and must not hang on the way out. When the X
// server's connection is lost, Xlib's own handler ends the process with exit(), which runs the
// destructors of static objects; the main form's would ask SDL to destroy its window over the dead
// connection, and Xlib waits for its answer forever. The program's handler instead ends the process
// at once, with status 1 and one line on standard error that names the display.
// Wayland needs nothing of this: when the compositor goes away, SDL sends the quit event and the
// program closes as if its window had been closed, with status 0.
#pragma once

#include <string>

// Puts the program's handler in place of Xlib's; for every connection, made or to come. Title begins
// the line on standard error.
void EndProcessWhenTheDisplayIsLost(const std::string& Title);

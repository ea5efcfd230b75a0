/*
 * Keeps the program's title in a static string, which the registered Xlib I/O error handler reads
 * when the connection fails.
 */
#include "platform/sdl2/LostDisplay.h"

#include <cstdio>
#include <unistd.h>

#include <X11/Xlib.h>

namespace {
// Xlib's handler takes no data of the program's.
std::string ProgramTitle;

int DisplayLost(Display* Connection)
{
    std::fprintf(stderr, "%s: lost the connection to the display %s\n", ProgramTitle.c_str(),
                 DisplayString(Connection));
    std::fflush(stderr);
    // _exit flushes no stdio buffers, hence the fflush before it.
    _exit(1);
}
}  // namespace

void EndProcessWhenTheDisplayIsLost(const std::string& Title)
{
    ProgramTitle = Title;
    XSetIOErrorHandler(DisplayLost);
}

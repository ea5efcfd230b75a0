/*
 * Installs an Xlib handler that reports a lost display connection and ends the process with status
 * 1.
 */
#include "platform/LostDisplay.h"

#include <cstdio>
#include <unistd.h>

#include <X11/Xlib.h>

#include "platform/Application.h"

namespace {
int DisplayLost(Display* Connection)
{
    std::fprintf(stderr, "%s: lost the connection to the display %s\n", Application->Title.c_str(),
                 DisplayString(Connection));
    std::fflush(stderr);
    // Skips atexit handlers and static destructors.
    _exit(1);
}
}  // namespace

void EndProcessWhenTheDisplayIsLost() { XSetIOErrorHandler(DisplayLost); }

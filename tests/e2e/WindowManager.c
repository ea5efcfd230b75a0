/* Asks the window manager for what a user does with a window's buttons and menus, and waits for the
 * window manager's answer, for end-to-end runs under a real window manager.
 *
 * usage: window_manager wait-for-manager <seconds> [workarea]
 *        window_manager <window id> maximize|unmaximize|minimize|activate|close until <condition> <seconds>
 *        window_manager <window id> wait <condition> <seconds>
 *        (condition: maximized, normal, minimized, outer=WxH, outer=WxH+X+Y or gone)
 *        window_manager <window id> outer     prints the outer bounds: x y width height
 *        window_manager <window id> client    prints the client area: x y width height
 *        window_manager <window id> frame     prints the bounds of the manager's frame: x y width height
 *        window_manager workarea              prints the screen's work area: x y width height
 *        window_manager screen                prints the screen's size: width height
 *
 * The outer bounds are the window with the decorations the manager declares (_NET_FRAME_EXTENTS); the
 * frame is the top-level window the manager has put it in (itself where there is none).
 * Waits follow the window's and the root's X events; they end with status 1 and the last state seen
 * when the time runs out. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

static Display* display;
static Window root;

static Atom AtomNamed(const char* name) { return XInternAtom(display, name, False); }

static double Now(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

/* Up to `count` 32-bit items of a property; returns how many were read. */
static int ReadCardinals(Window window, const char* property, Atom type, long* values, int count)
{
    Atom actualType;
    int format;
    unsigned long items = 0, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(display, window, AtomNamed(property), 0, count, False, type, &actualType, &format,
                           &items, &after, &data) != Success || !data)
        return 0;
    int read = 0;
    if (format == 32)
        for (; read < (int)items && read < count; ++read) values[read] = ((long*)data)[read];
    XFree(data);
    return read;
}

static int HasState(Window window, const char* state)
{
    long atoms[16];
    const int count = ReadCardinals(window, "_NET_WM_STATE", XA_ATOM, atoms, 16);
    const Atom wanted = AtomNamed(state);
    for (int i = 0; i < count; ++i)
        if ((Atom)atoms[i] == wanted) return 1;
    return 0;
}

static int Maximized(Window window)
{
    return HasState(window, "_NET_WM_STATE_MAXIMIZED_VERT") && HasState(window, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

/* Minimising takes the manager two steps (the ICCCM state, then the EWMH one): a window is minimised
 * once it has taken both, and restored once it shows neither. */
static int MinimizedSteps(Window window)
{
    long state[1] = {0};
    const int iconic = ReadCardinals(window, "WM_STATE", AtomNamed("WM_STATE"), state, 1) == 1 && state[0] == IconicState;
    return iconic + HasState(window, "_NET_WM_STATE_HIDDEN");
}

static void Client(Window window, int* x, int* y, int* width, int* height)
{
    XWindowAttributes attributes;
    Window child;
    XGetWindowAttributes(display, window, &attributes);
    XTranslateCoordinates(display, window, root, 0, 0, x, y, &child);
    *width = attributes.width;
    *height = attributes.height;
}

static void Outer(Window window, int* x, int* y, int* width, int* height)
{
    long extents[4] = {0, 0, 0, 0}; /* left, right, top, bottom */
    Client(window, x, y, width, height);
    ReadCardinals(window, "_NET_FRAME_EXTENTS", XA_CARDINAL, extents, 4);
    *x -= (int)extents[0];
    *y -= (int)extents[2];
    *width += (int)(extents[0] + extents[1]);
    *height += (int)(extents[2] + extents[3]);
}

/* The window's ancestor that is a child of the root. */
static Window TopLevel(Window window)
{
    for (;;) {
        Window rootOfTree, parent, *children = NULL;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &rootOfTree, &parent, &children, &count)) return window;
        if (children) XFree(children);
        if (parent == root || parent == None) return window;
        window = parent;
    }
}

/* The server's time now, as a change of a property of our own makes it known: requests that carry
 * the time of the user's action are not taken for stale ones. */
static Time ServerTime(void)
{
    const Window own = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, own, PropertyChangeMask);
    const unsigned char nothing = 0;
    XChangeProperty(display, own, AtomNamed("WM_NAME"), XA_STRING, 8, PropModeReplace, &nothing, 0);
    XEvent event;
    XWindowEvent(display, own, PropertyChangeMask, &event);
    XDestroyWindow(display, own);
    return event.xproperty.time;
}

static void SendToManager(Window window, const char* message, long l0, long l1, long l2, long l3)
{
    XEvent event;
    memset(&event, 0, sizeof(event));
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = AtomNamed(message);
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

enum { FromPager = 2, Remove = 0, Add = 1 };

static int Request(Window window, const char* what)
{
    const long vert = (long)AtomNamed("_NET_WM_STATE_MAXIMIZED_VERT");
    const long horz = (long)AtomNamed("_NET_WM_STATE_MAXIMIZED_HORZ");
    if (!strcmp(what, "maximize")) SendToManager(window, "_NET_WM_STATE", Add, vert, horz, FromPager);
    else if (!strcmp(what, "unmaximize")) SendToManager(window, "_NET_WM_STATE", Remove, vert, horz, FromPager);
    else if (!strcmp(what, "minimize")) XIconifyWindow(display, window, DefaultScreen(display));
    else if (!strcmp(what, "activate")) SendToManager(window, "_NET_ACTIVE_WINDOW", FromPager, (long)ServerTime(), 0, 0);
    else if (!strcmp(what, "close")) SendToManager(window, "_NET_CLOSE_WINDOW", (long)ServerTime(), FromPager, 0, 0);
    else return 2;
    XFlush(display);
    return 0;
}

/* 1 when the condition holds; describes what was seen in `seen`. */
static int IgnoreErrors(Display* from, XErrorEvent* error)
{
    (void)from;
    (void)error;
    return 0;
}

static int Exists(Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0;
}

static int Holds(Window window, const char* condition, char* seen, size_t size)
{
    if (window == None) {
        // mutter declares itself before it publishes the work area: wait for both where the manager has
        // a work area, or a loaded machine reads none at all.
        long check[1] = {0}, area[4] = {0, 0, 0, 0};
        const int declared = ReadCardinals(root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, check, 1) == 1 && check[0];
        const int up = declared && (strcmp(condition, "workarea") ||
                                    ReadCardinals(root, "_NET_WORKAREA", XA_CARDINAL, area, 4) == 4);
        snprintf(seen, size, up ? "a window manager" : declared ? "a window manager without a work area" : "no window manager");
        return up;
    }
    if (!Exists(window)) {
        snprintf(seen, size, "gone");
        return !strcmp(condition, "gone");
    }
    int x, y, width, height;
    Outer(window, &x, &y, &width, &height);
    const int maximized = Maximized(window), steps = MinimizedSteps(window);
    const int minimized = steps == 2, shown = steps == 0;
    snprintf(seen, size, "%s, outer %d x %d at %d, %d",
             minimized ? "minimized" : !shown ? "half minimized" : maximized ? "maximized" : "normal", width, height, x,
             y);
    if (!strcmp(condition, "maximized")) return maximized && shown;
    if (!strcmp(condition, "minimized")) return minimized;
    if (!strcmp(condition, "normal")) return !maximized && shown;
    int wantedWidth, wantedHeight, wantedX, wantedY;
    const int given = sscanf(condition, "outer=%dx%d+%d+%d", &wantedWidth, &wantedHeight, &wantedX, &wantedY);
    if (given == 4)
        return !maximized && shown && width == wantedWidth && height == wantedHeight && x == wantedX && y == wantedY;
    if (given == 2) return !maximized && shown && width == wantedWidth && height == wantedHeight;
    return 0;
}

/* Waits for the condition; with a request, sends it first and again each second while the window
 * has not answered. A request sent by a client that left at once was now and then left unhandled by
 * mutter until more came; this one stays connected until the answer. Every request asks for a
 * state, so a repeated one changes nothing. */
static int Wait(Window window, const char* condition, double seconds, const char* request)
{
    char seen[200] = "";
    const double giveUp = Now() + seconds;
    double repeatAt = Now();
    XSelectInput(display, root, PropertyChangeMask | SubstructureNotifyMask);
    if (window != None) XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);
    while (!Holds(window, condition, seen, sizeof(seen))) {
        if (request && Now() >= repeatAt) {
            Request(window, request);
            repeatAt = Now() + 1.0;
        }
        const double left = giveUp - Now();
        if (left <= 0) {
            fprintf(stderr, "window_manager: waited %.0f s for %s; %s\n", seconds, condition, seen);
            return 1;
        }
        /* Wake on the next event, or after a tenth of a second in case the change came by a window
         * whose events are not selected (the manager's frame). */
        if (!XPending(display)) {
            fd_set descriptors;
            FD_ZERO(&descriptors);
            FD_SET(ConnectionNumber(display), &descriptors);
            struct timeval wait = {0, left < 0.1 ? (long)(left * 1e6) : 100000};
            select(ConnectionNumber(display) + 1, &descriptors, NULL, NULL, &wait);
        }
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
        }
    }
    return 0;
}

static int Usage(const char* program)
{
    fprintf(stderr,
            "usage: %s wait-for-manager <seconds> [workarea] | workarea | screen\n"
            "       %s <window> maximize|unmaximize|minimize|activate|close until <condition> <seconds>\n"
            "       %s <window> outer|client|frame\n"
            "       %s <window> wait maximized|normal|minimized|outer=WxH[+X+Y]|gone <seconds>\n",
            program, program, program, program);
    return 2;
}

int main(int argc, char** argv)
{
    if (argc < 2) return Usage(argv[0]);
    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "window_manager: no display\n");
        return 1;
    }
    root = DefaultRootWindow(display);
    XSetErrorHandler(IgnoreErrors); /* the window may go while we look at it */
    if (!strcmp(argv[1], "wait-for-manager") && (argc == 3 || argc == 4))
        return Wait(None, argc == 4 ? argv[3] : "", atof(argv[2]), NULL);
    if (!strcmp(argv[1], "workarea")) {
        long area[4] = {0, 0, 0, 0};
        if (ReadCardinals(root, "_NET_WORKAREA", XA_CARDINAL, area, 4) != 4) return 1;
        printf("%ld %ld %ld %ld\n", area[0], area[1], area[2], area[3]);
        return 0;
    }
    if (!strcmp(argv[1], "screen")) {
        printf("%d %d\n", DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)));
        return 0;
    }
    if (argc < 3) return Usage(argv[0]);
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    if (!strcmp(argv[2], "outer") || !strcmp(argv[2], "client") || !strcmp(argv[2], "frame")) {
        int x, y, width, height;
        if (!strcmp(argv[2], "outer")) Outer(window, &x, &y, &width, &height);
        else Client(!strcmp(argv[2], "frame") ? TopLevel(window) : window, &x, &y, &width, &height);
        printf("%d %d %d %d\n", x, y, width, height);
        return 0;
    }
    if (!strcmp(argv[2], "wait") && argc == 5) return Wait(window, argv[3], atof(argv[4]), NULL);
    if (argc == 6 && !strcmp(argv[3], "until")) return Wait(window, argv[4], atof(argv[5]), argv[2]);
    return Usage(argv[0]);
}

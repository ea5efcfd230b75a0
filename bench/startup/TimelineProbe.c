/* Preloaded (LD_PRELOAD) into a program by the start-up benchmark, to time the steps of one start
 * without changing the program. It wraps the SDL, OpenGL and file calls that mark the steps and,
 * at each mark, appends "<monotonic nanoseconds> <what>" to the file TIMELINE_PROBE_FILE. At the
 * first buffer swap it ends the process: the start is over.
 *
 * Marks: the probe loaded (the program's libraries are linked), the window system up, the window
 * made, the context made and made current, its fixed state set, every data file opened (in the order
 * the start-up reads them), the window shown, window events as the program takes them, the first
 * resize (viewport), the first frame's clear and the first swap. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;
typedef void* SDL_GLContext;
typedef unsigned int Uint32;
typedef unsigned char Uint8;
typedef unsigned int GLenum;
typedef int GLint;
typedef int GLsizei;
typedef unsigned int GLbitfield;

/* The leading members of SDL_Event that say what an event is. */
typedef struct {
    Uint32 type;
    Uint32 timestamp;
    Uint32 windowID;
    Uint8 event;
} EventHead;
enum { SDL_WINDOWEVENT = 0x200 };

static void Mark(const char* what, const char* detail)
{
    static int file = -2;
    if (file == -2) {
        const char* path = getenv("TIMELINE_PROBE_FILE");
        file = path ? open(path, O_WRONLY | O_CREAT | O_APPEND, 0644) : -1;
    }
    if (file < 0) return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[512];
    const int length = snprintf(line, sizeof(line), "%lld %s%s%s\n",
                                (long long)now.tv_sec * 1000000000LL + now.tv_nsec, what, detail ? " " : "",
                                detail ? detail : "");
    if (length > 0) (void)!write(file, line, (size_t)length < sizeof(line) ? (size_t)length : sizeof(line) - 1);
}

static void MarkOnce(int* done, const char* what)
{
    if (*done) return;
    *done = 1;
    Mark(what, NULL);
}

static void* Real(const char* name)
{
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) {
        fprintf(stderr, "timeline probe: no %s\n", name);
        _exit(127);
    }
    return symbol;
}

/* The wrapped function as the next library defines it; dlsym gives an object pointer. */
#define REAL(name)                  \
    __typeof__(&name) real_##name;  \
    {                               \
        void* symbol = Real(#name); \
        memcpy(&real_##name, &symbol, sizeof(real_##name)); \
    }

__attribute__((constructor)) static void Loaded(void) { Mark("probe loaded: libraries linked, main next", NULL); }

int SDL_Init(Uint32 flags)
{
    REAL(SDL_Init);
    Mark("SDL_Init called", NULL);
    const int result = real_SDL_Init(flags);
    Mark("window system up (SDL_Init returned)", NULL);
    return result;
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags)
{
    REAL(SDL_CreateWindow);
    SDL_Window* window = real_SDL_CreateWindow(title, x, y, w, h, flags);
    Mark("window made", NULL);
    return window;
}

SDL_GLContext SDL_GL_CreateContext(SDL_Window* window)
{
    REAL(SDL_GL_CreateContext);
    SDL_GLContext context = real_SDL_GL_CreateContext(window);
    Mark("context made (current)", NULL);
    return context;
}

int SDL_GL_SetSwapInterval(int interval)
{
    REAL(SDL_GL_SetSwapInterval);
    const int result = real_SDL_GL_SetSwapInterval(interval);
    Mark("swap interval set", NULL);
    return result;
}

void glShadeModel(GLenum mode)
{
    REAL(glShadeModel);
    real_glShadeModel(mode);
    static int done;
    MarkOnce(&done, "context's fixed state (flat shading)");
}

void glNewList(GLenum list, GLenum mode)
{
    REAL(glNewList);
    static int done;
    MarkOnce(&done, "first display list begun");
    real_glNewList(list, mode);
}

static int OpenMark(const char* path)
{
    const char* dot = strrchr(path, '.');
    if (dot && (!strcmp(dot, ".bmp") || !strcmp(dot, ".gms"))) Mark("open", path);
    return 0;
}

int open(const char* path, int flags, ...)
{
    REAL(open);
    mode_t mode = 0;
    /* As the C library reads it: only a file that may be made has a mode. */
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    OpenMark(path);
    return real_open(path, flags, mode);
}

/* With 64-bit file offsets every open is a large-file open, and the C library's open64 is the same
 * function as its open: the program may call it by either name. */
_Static_assert(sizeof(off_t) == 8, "open64 is open only with 64-bit file offsets");
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

void SDL_ShowWindow(SDL_Window* window)
{
    REAL(SDL_ShowWindow);
    Mark("start-up sequence done, showing the window", NULL);
    real_SDL_ShowWindow(window);
    Mark("window shown (mapped)", NULL);
}

void SDL_MaximizeWindow(SDL_Window* window)
{
    REAL(SDL_MaximizeWindow);
    real_SDL_MaximizeWindow(window);
    Mark("maximise asked for", NULL);
}

static const char* WindowEventName(Uint8 event)
{
    static const char* names[] = {"none", "shown", "hidden", "exposed", "moved", "resized", "size changed",
                                  "minimized", "maximized", "restored", "enter", "leave", "focus gained",
                                  "focus lost", "close", "take focus"};
    return event < sizeof(names) / sizeof(names[0]) ? names[event] : "other";
}

static void EventMark(int got, const void* event)
{
    if (!got || !event) return;
    const EventHead* head = (const EventHead*)event;
    if (head->type == SDL_WINDOWEVENT) Mark("window event:", WindowEventName(head->event));
}

int SDL_PollEvent(void* event)
{
    REAL(SDL_PollEvent);
    const int got = real_SDL_PollEvent(event);
    EventMark(got, event);
    return got;
}

int SDL_WaitEventTimeout(void* event, int timeout)
{
    REAL(SDL_WaitEventTimeout);
    const int got = real_SDL_WaitEventTimeout(event, timeout);
    EventMark(got, event);
    return got;
}

void glTexImage2D(GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const void* pixels)
{
    REAL(glTexImage2D);
    char size[64];
    snprintf(size, sizeof(size), "%d x %d", width, height);
    Mark("texture image", size);
    real_glTexImage2D(target, level, internal, width, height, border, format, type, pixels);
}

void glEnd(void)
{
    REAL(glEnd);
    static int count;
    real_glEnd();
    ++count;
    if (count == 1 || count == 2 || count == 10 || count == 100 || count == 1000) {
        char number[32];
        snprintf(number, sizeof(number), "%d", count);
        Mark("primitives ended:", number);
    }
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    REAL(glViewport);
    real_glViewport(x, y, width, height);
    static int done;
    MarkOnce(&done, "first resize (viewport set)");
}

void glClear(GLbitfield mask)
{
    REAL(glClear);
    static int done;
    MarkOnce(&done, "first frame begun (clear)");
    real_glClear(mask);
}

void SDL_GL_SwapWindow(SDL_Window* window)
{
    REAL(SDL_GL_SwapWindow);
    Mark("first frame drawn, swapping", NULL);
    real_SDL_GL_SwapWindow(window);
    Mark("first swap done", NULL);
    _exit(0);
}

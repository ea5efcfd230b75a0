/* Preloaded (LD_PRELOAD) into the real program by benchmarks and end-to-end tests, to watch its
 * frames without changing it. It wraps SDL_GL_SwapWindow and, after each swap:
 *   SWAP_PROBE_FIRST_FRAME=<file>  at the first swap, writes the monotonic time in nanoseconds to the
 *                                  file and ends the process at once (start-up timing);
 *   SWAP_PROBE_COUNT=<file>        writes the number of swaps so far to the file;
 *   SWAP_PROBE_VIEW=<file>         writes the frame's view as the swap leaves it, one line
 *                                  "<swaps> <viewport width> <height> <modelview, 16 numbers by column>":
 *                                  the program's base view, the size its last resize saw;
 *   SWAP_PROBE_LIMIT=<n>           after the n-th swap, sends the process SIGTERM (a clean quit). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;

static void write_number(const char* path, long long value)
{
    FILE* file = fopen(path, "w");
    if (!file) return;
    fprintf(file, "%lld\n", value);
    fclose(file);
}

/* Written beside the file and renamed over it, so a reader never sees half a line. */
static void write_view(const char* path, long long swaps)
{
    typedef void (*GetIntegers)(unsigned, int*);
    typedef void (*GetFloats)(unsigned, float*);
    enum { GL_VIEWPORT = 0x0BA2, GL_MODELVIEW_MATRIX = 0x0BA6 };
    GetIntegers get_integers;
    GetFloats get_floats;
    void* integers = dlsym(RTLD_DEFAULT, "glGetIntegerv");
    void* floats = dlsym(RTLD_DEFAULT, "glGetFloatv");
    if (!integers || !floats) return;
    memcpy(&get_integers, &integers, sizeof(get_integers));
    memcpy(&get_floats, &floats, sizeof(get_floats));
    int viewport[4] = {0, 0, 0, 0};
    float modelview[16];
    get_integers(GL_VIEWPORT, viewport);
    get_floats(GL_MODELVIEW_MATRIX, modelview);

    char partial[4096];
    snprintf(partial, sizeof(partial), "%s.partial", path);
    FILE* file = fopen(partial, "w");
    if (!file) return;
    fprintf(file, "%lld %d %d", swaps, viewport[2], viewport[3]);
    for (int i = 0; i < 16; ++i) fprintf(file, " %.4f", modelview[i]);
    fprintf(file, "\n");
    fclose(file);
    rename(partial, path);
}

void SDL_GL_SwapWindow(SDL_Window* window)
{
    static long long swaps = 0;
    void (*real_swap)(SDL_Window*);
    void* symbol = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    memcpy(&real_swap, &symbol, sizeof(real_swap)); /* dlsym gives an object pointer */
    real_swap(window);
    ++swaps;

    const char* first = getenv("SWAP_PROBE_FIRST_FRAME");
    if (first) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        write_number(first, (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
        _exit(0);
    }
    const char* count = getenv("SWAP_PROBE_COUNT");
    if (count) write_number(count, swaps);
    const char* view = getenv("SWAP_PROBE_VIEW");
    if (view) write_view(view, swaps);
    const char* limit = getenv("SWAP_PROBE_LIMIT");
    if (limit && swaps == atoll(limit)) kill(getpid(), SIGTERM);
}

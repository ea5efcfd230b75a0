/* Preloaded (LD_PRELOAD) into the real program by benchmarks and end-to-end tests, to watch its
 * frames without changing it. It wraps SDL_GL_SwapWindow and, after each swap:
 *   SWAP_PROBE_FIRST_FRAME=<file>  at the first swap, writes the monotonic time in nanoseconds to the
 *                                  file and ends the process at once (start-up timing);
 *   SWAP_PROBE_COUNT=<file>        writes the number of swaps so far to the file;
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
    const char* limit = getenv("SWAP_PROBE_LIMIT");
    if (limit && swaps == atoll(limit)) kill(getpid(), SIGTERM);
}

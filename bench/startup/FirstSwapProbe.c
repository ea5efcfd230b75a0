/* Preloaded into a program under measurement: at its first buffer swap it writes the monotonic time
 * (nanoseconds) to the file named by STARTUP_PROBE_OUT and ends the process, so a harness can time
 * "process start to first frame presented" without changing the program. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;

void SDL_GL_SwapWindow(SDL_Window* window)
{
    void (*real_swap)(SDL_Window*);
    void* symbol = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    memcpy(&real_swap, &symbol, sizeof(real_swap)); /* dlsym gives an object pointer */
    real_swap(window);
    const char* out = getenv("STARTUP_PROBE_OUT");
    if (!out) return;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    FILE* file = fopen(out, "w");
    if (file) {
        fprintf(file, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
        fclose(file);
    }
    _exit(0);
}

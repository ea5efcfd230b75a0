#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

#include <SDL.h>

#include "platform/MessageBox.h"

void EnsureFuzzContext()
{
    static bool made = false;
    if (made) return;
    made = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SetMessageBoxHandler([](const TMessageBoxRequest&) {});
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "fuzz: no video: %s\n", SDL_GetError());
        std::abort();
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_Window* window = SDL_CreateWindow("fuzz", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "fuzz: no GL context: %s\n", SDL_GetError());
        std::abort();
    }
    SDL_GL_MakeCurrent(window, context);
}

FuzzInputFile::FuzzInputFile(const std::uint8_t* Data, std::size_t Size)
{
    FDescriptor = memfd_create("fuzz-input", 0);
    if (FDescriptor < 0) std::abort();
    for (std::size_t written = 0; written < Size;) {
        const ssize_t n = write(FDescriptor, Data + written, Size - written);
        if (n <= 0) std::abort();
        written += static_cast<std::size_t>(n);
    }
    FName = "/proc/self/fd/" + std::to_string(FDescriptor);
}

FuzzInputFile::~FuzzInputFile()
{
    if (FDescriptor >= 0) close(FDescriptor);
}

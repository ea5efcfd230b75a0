/*
 * Wraps each listed OpenGL function so that its call is noted and then forwarded. A wrapper hands
 * its name and values to the Note template, which shows the call to Watcher and, between Start and
 * Stop, appends it to the shared list. The macro below makes one wrapper for each entry of the
 * .def file.
 */
#include "tests/support/GLRecorder.h"

#include <utility>

#include <GL/gl.h>

namespace {
bool recording = false;
std::vector<GLCall>& Calls()
{
    static std::vector<GLCall> calls;
    return calls;
}

template <class... Values>
void Note(const char* Name, Values... Recorded)
{
    // Spares the building of a string and a vector when nobody listens.
    if (!GLRecorder::Recording() && !GLRecorder::Watcher) return;
    GLCall call{Name, {static_cast<double>(Recorded)...}};
    if (GLRecorder::Watcher) GLRecorder::Watcher(call);
    // Asked again because the watcher may itself have started or stopped the recording.
    if (GLRecorder::Recording()) GLRecorder::Note(std::move(call));
}
}  // namespace

std::function<void(const GLCall&)> GLRecorder::Watcher;

void GLRecorder::Start()
{
    Calls().clear();
    recording = true;
}

std::vector<GLCall> GLRecorder::Stop()
{
    recording = false;
    // Calls() returns a reference, so without the move the whole list would be copied.
    return std::move(Calls());
}

bool GLRecorder::Recording() { return recording; }
void GLRecorder::Note(GLCall Call) { Calls().push_back(std::move(Call)); }

std::vector<std::string> CallNames(const std::vector<GLCall>& Calls)
{
    std::vector<std::string> names;
    for (const GLCall& call : Calls) names.push_back(call.Name);
    return names;
}

// For each listed function: the real one under the linker's name __real_<name>, and the wrapper
// __wrap_<name> that the program's calls now reach.
#define GL_RECORD(name, parameters, arguments, ...)   \
    extern "C" void __real_##name parameters;         \
    extern "C" void __wrap_##name parameters          \
    {                                                 \
        Note(#name __VA_OPT__(, ) __VA_ARGS__);       \
        __real_##name arguments;                      \
    }
#include "tests/support/GLRecorderFunctions.def"
#undef GL_RECORD

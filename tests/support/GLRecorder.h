// A test-only recorder of OpenGL calls. The test program is linked with the linker's --wrap for each
// function listed in GLRecorderFunctions.def, so the program's own calls of those functions reach the
// recorder, which notes them while recording is on and always forwards them to the real OpenGL.
//
// Use: link the CMake target walkthrough_gl_recorder (it brings the --wrap options), then
//   GLRecorder::Start(); ...draw...; auto calls = GLRecorder::Stop();
// A test that needs OpenGL's state at a call (the matrix a polygon is drawn with), or a call that
// fails, watches the calls as they are made instead: GLRecorder::Watcher.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct GLCall {
    std::string Name;            // "glVertex3fv"
    std::vector<double> Values;  // the recorded arguments; pointers to triples give their three values
    bool operator==(const GLCall&) const = default;
};

class GLRecorder {
public:
    // Forgets earlier calls and starts recording.
    static void Start();
    // Stops recording and returns the calls since Start, in order.
    static std::vector<GLCall> Stop();
    static bool Recording();
    // Called by the wrappers.
    static void Note(GLCall Call);

    // Runs at every wrapped call, recording or not, before the call reaches OpenGL: it may read
    // OpenGL's state through functions that are not wrapped, or throw to make the call fail (the call
    // is then neither recorded nor made). Empty by default.
    static std::function<void(const GLCall& Call)> Watcher;
};

// Only the names, for checking the order of calls.
std::vector<std::string> CallNames(const std::vector<GLCall>& Calls);

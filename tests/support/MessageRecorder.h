// The message boxes a test program would have shown, recorded in their place: linked into a program
// (walkthrough_message_recorder), the recorder is installed before its first test, so no test opens a box.
#pragma once

#include <string>
#include <vector>

#include "platform/MessageBox.h"

struct MessageRecorder {
    static std::vector<TMessageBoxRequest>& Boxes();
    static void Clear() { Boxes().clear(); }
    static std::vector<std::string> Texts();
    static void Install();
};

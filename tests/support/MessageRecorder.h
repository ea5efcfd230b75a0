// Every test program replaces the real message box with this recorder, so no test opens a box.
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

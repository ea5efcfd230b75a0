// Modal message boxes with one OK button. The box blocks until the user closes it; no timer ticks
// meanwhile. Tests install a handler in place of the real box, so no test ever opens one.
#pragma once

#include <functional>
#include <string>

class TForm;

enum class TMessageIcon { None, Error };

struct TMessageBoxRequest {
    std::string Caption;
    std::string Text;
    TMessageIcon Icon = TMessageIcon::None;
    // The form whose window the box belongs to, when it has one; none for a box of its own.
    TForm* Owner = nullptr;
};

using TMessageBoxHandler = std::function<void(const TMessageBoxRequest&)>;

// Shows the box and waits for OK.
void ShowMessageBox(const TMessageBoxRequest& Request);
// Replaces the real box (an empty handler restores it). Returns the handler that was in force.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler Handler);

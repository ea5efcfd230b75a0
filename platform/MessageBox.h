// Modal message boxes with one OK button. The box blocks until the user closes it; no timer ticks
// meanwhile. Tests install a handler in place of the real box, so no test ever opens one.
#pragma once

#include <functional>
#include <string>

enum class TMessageIcon { None, Error };

struct TMessageBoxRequest {
    std::string Caption;
    std::string Text;
    TMessageIcon Icon = TMessageIcon::None;
};

using TMessageBoxHandler = std::function<void(const TMessageBoxRequest&)>;

// Shows Text with the application's title as caption and waits for OK.
void ShowMessage(const std::string& Text);
// Shows any box; the error report uses this with the error icon.
void ShowMessageBox(const TMessageBoxRequest& Request);
// Replaces the real box (an empty handler restores it). Returns the handler that was in force.
TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler Handler);

#include "tests/support/MessageRecorder.h"

std::vector<TMessageBoxRequest>& MessageRecorder::Boxes()
{
    static std::vector<TMessageBoxRequest> boxes;
    return boxes;
}

std::vector<std::string> MessageRecorder::Texts()
{
    std::vector<std::string> texts;
    for (const auto& box : Boxes()) texts.push_back(box.Text);
    return texts;
}

void MessageRecorder::Install()
{
    SetMessageBoxHandler([](const TMessageBoxRequest& request) { Boxes().push_back(request); });
}

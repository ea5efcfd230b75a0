#include "tests/support/MessageRecorder.h"

#include <gtest/gtest.h>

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

namespace {
// Main's RUN_ALL_TESTS sets up the environments before the first test: this one puts the recorder in
// place of the message box in every program the recorder is linked into.
struct RecordMessageBoxes : testing::Environment {
    void SetUp() override { MessageRecorder::Install(); }
};
// GoogleTest owns and deletes the environment.
[[maybe_unused]] testing::Environment* const recordMessageBoxes = testing::AddGlobalTestEnvironment(new RecordMessageBoxes);
}  // namespace

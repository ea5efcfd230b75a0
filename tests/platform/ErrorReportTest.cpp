#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "tests/support/MessageRecorder.h"

TEST(ErrorReport, TitleIsTheFileNameUpToItsFirstFullStopLowerCasedAfterTheFirstLetter)
{
    const struct { const char* path; const char* title; } cases[] = {
        {"/usr/local/bin/walkthrough", "walkthrough"},
        {"WALKTHROUGH.EXE", "Walkthrough"},
        {"/opt/My.Walk.Through", "My"},
        {"build/Walk-Through2", "Walk-through2"},
        {"noextension", "noextension"},
    };
    for (const auto& c : cases) EXPECT_EQ(TitleFromProgramPath(c.path), c.title) << c.path;
}

TEST(ErrorReport, FullStopIsAddedOnlyAfterACharacterThatSortsAfterIt)
{
    const struct { std::string message, shown; } cases[] = {
        {"File not found", "File not found."},
        {"Cannot open file Дверь.bmp", "Cannot open file Дверь.bmp."},  // UTF-8 bytes sort after "."
        {"Already stopped.", "Already stopped."},
        {"List index out of bounds (0)", "List index out of bounds (0)"},  // ")" sorts before "."
        {"Stop!", "Stop!"},
        {"Ends in a dash-", "Ends in a dash-"},
        {"Ends in a slash/", "Ends in a slash/."},
        {"Ends in a digit 7", "Ends in a digit 7."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageWithFullStop(c.message), c.shown) << c.message;
}

TEST(ErrorReport, ShowsAnErrorBoxWithTheTitleAsCaption)
{
    MessageRecorder::Clear();
    Application->Title = "walkthrough";
    Application->ShowException(EInOutError("File not found", "Диван.gms"));
    ASSERT_EQ(MessageRecorder::Boxes().size(), 1u);
    const auto& box = MessageRecorder::Boxes()[0];
    EXPECT_EQ(box.Caption, "walkthrough");
    EXPECT_EQ(box.Text, "File not found.");
    EXPECT_EQ(box.Icon, TMessageIcon::Error);
}

TEST(ErrorReport, GuardReportsAnExceptionAndReturnsNormally)
{
    MessageRecorder::Clear();
    bool after = false;
    Application->Guard([] { throw std::runtime_error("Invalid numeric input"); });
    after = true;
    EXPECT_TRUE(after);
    EXPECT_EQ(MessageRecorder::Texts(), std::vector<std::string>{"Invalid numeric input."});
}

TEST(ErrorReport, GuardLetsAFatalPlatformErrorThrough)
{
    EXPECT_THROW(Application->Guard([] { throw EPlatformFatal("no display"); }), EPlatformFatal);
}

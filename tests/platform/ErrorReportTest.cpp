/*
 * Checks how an error becomes what the user reads: the title taken from the program's path, the
 * full stop added to the message, the message box, and the line on standard error. The tests drive
 * the shared Application object, whose Title stays set from one test to the next, so a test that
 * checks the title sets it first. Boxes are read back through MessageRecorder, which is cleared
 * before an error is raised so that only that error's box is counted. Standard error is redirected
 * to a scratch file before Guard runs and read back afterwards.
 */
#include <cstdio>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/Application.h"
#include "tests/support/MessageRecorder.h"

namespace {
// Sends standard error to a scratch file while it lives; Text gives what was written.
class StandardErrorCapture {
public:
    // The duplicate in FSaved keeps the real standard error open, so that Restore can put it back
    // after descriptor 2 has been pointed at the scratch file.
    StandardErrorCapture() : FFile(std::tmpfile()), FSaved(dup(STDERR_FILENO))
    {
        // Text buffered before the capture must leave now, or it would land in the scratch file
        // and be taken for captured output.
        std::fflush(stderr);
        dup2(fileno(FFile), STDERR_FILENO);
    }
    ~StandardErrorCapture()
    {
        // Closing FFile alone would leave descriptor 2 still pointing at the scratch file, so the
        // real stream goes back first.
        Restore();
        std::fclose(FFile);
    }
    // A copy would close the same file and the same saved descriptor a second time.
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    std::string Text()
    {
        // Reading ends the capture: the flush inside Restore completes the text, and anything
        // written to standard error later goes to the real stream.
        Restore();
        std::string text;
        // Descriptor 2 was a duplicate of this file's descriptor and shares its position, which
        // the writes have left at the end.
        std::rewind(FFile);
        for (int c = std::fgetc(FFile); c != EOF; c = std::fgetc(FFile)) text += static_cast<char>(c);
        return text;
    }

private:
    void Restore()
    {
        // -1 means already restored, so the destructor does nothing more here after Text has run.
        if (FSaved < 0) return;
        // The flush has to come before dup2, while descriptor 2 still leads to the scratch file;
        // afterwards the buffered text would go to the real stream and be missing from Text.
        std::fflush(stderr);
        dup2(FSaved, STDERR_FILENO);
        close(FSaved);
        FSaved = -1;
    }
    std::FILE* FFile;
    int FSaved;
};
}  // namespace

TEST(ErrorReport, TitleIsTheFileNameUpToItsFirstFullStopLowerCasedAfterTheFirstLetter)
{
    // The folder goes first and then everything from the first full stop: "/opt/My.Walk.Through"
    // gives "My", not "My.Walk". The first letter keeps its case, so "walkthrough" is not
    // capitalised.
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
    // The full stop is 0x2E. A dash, 0x2D, lies just below it and gets none, while a slash, 0x2F,
    // lies just above and gets one. An empty message has no last character and stays empty.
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
    // An assertion that stops the test, since the next line indexes the first box.
    ASSERT_EQ(MessageRecorder::Boxes().size(), 1u);
    const auto& box = MessageRecorder::Boxes()[0];
    EXPECT_EQ(box.Caption, "walkthrough");
    EXPECT_EQ(box.Text, "File not found.");
    EXPECT_EQ(box.Icon, TMessageIcon::Error);
}

TEST(ErrorReport, WritesOneLineToStandardErrorWithThePlaceWhenTheErrorHasOne)
{
    // The place goes between the title and the message on standard error only; the box carries the
    // message alone. The full stop rule holds for both, so the text ending in ")" gets none in
    // either.
    const struct { const char* what; std::function<void()> raise; const char* line, *box; } cases[] = {
        {"with a place", [] { throw EInOutError("Invalid numeric input", "Tor3.gms:12"); },
         "walkthrough: Tor3.gms:12: Invalid numeric input.\n", "Invalid numeric input."},
        {"without a place", [] { throw EFOpenError("Cannot open file 123321.bmp"); },
         "walkthrough: Cannot open file 123321.bmp.\n", "Cannot open file 123321.bmp."},
        {"a standard exception", [] { throw std::runtime_error("List index out of bounds (3)"); },
         "walkthrough: List index out of bounds (3)\n", "List index out of bounds (3)"},
    };
    Application->Title = "walkthrough";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder::Clear();
        StandardErrorCapture capture;
        Application->Guard(c.raise);
        EXPECT_EQ(capture.Text(), c.line);
        EXPECT_EQ(MessageRecorder::Texts(), std::vector<std::string>{c.box}) << "the place is not shown in the box";
    }
}

// Memory can run out inside any library call: the user reads "Out of memory", as for the program's own
// refusals, not the library's name for the exception.
TEST(ErrorReport, MemoryRunningOutIsReportedAsOutOfMemory)
{
    Application->Title = "walkthrough";
    // std::bad_array_new_length derives from std::bad_alloc, and what() of either is the library's
    // own wording, so the expected text cannot come from what().
    const struct { const char* what; std::function<void()> raise; } cases[] = {
        {"std::bad_alloc", [] { throw std::bad_alloc(); }},
        {"std::bad_array_new_length", [] { throw std::bad_array_new_length(); }},
        {"EOutOfMemory", [] { throw EOutOfMemory("Out of memory"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder::Clear();
        StandardErrorCapture capture;
        Application->Guard(c.raise);
        EXPECT_EQ(capture.Text(), "walkthrough: Out of memory.\n");
        EXPECT_EQ(MessageRecorder::Texts(), std::vector<std::string>{"Out of memory."});
    }
}

TEST(ErrorReport, GuardReportsAnExceptionAndReturnsNormally)
{
    MessageRecorder::Clear();
    std::vector<std::string> done;
    EXPECT_NO_THROW(Application->Guard([&] {
        done.push_back("before");
        throw std::runtime_error("Invalid numeric input");
    }));
    // "before" shows that the callable really ran up to its throw.
    EXPECT_EQ(done, std::vector<std::string>{"before"});
    EXPECT_EQ(MessageRecorder::Texts(), std::vector<std::string>{"Invalid numeric input."});
}

TEST(ErrorReport, GuardReportsSomethingThatIsNotAStandardExceptionAsUnknownError)
{
    MessageRecorder::Clear();
    Application->Title = "walkthrough";
    StandardErrorCapture capture;
    // An int carries no message, so a fixed text stands in, and it gets its full stop like the
    // others.
    EXPECT_NO_THROW(Application->Guard([] { throw 42; }));
    EXPECT_EQ(capture.Text(), "walkthrough: Unknown error.\n");
    ASSERT_EQ(MessageRecorder::Boxes().size(), 1u);
    EXPECT_EQ(MessageRecorder::Boxes()[0].Text, "Unknown error.");
    EXPECT_EQ(MessageRecorder::Boxes()[0].Caption, "walkthrough");
    EXPECT_EQ(MessageRecorder::Boxes()[0].Icon, TMessageIcon::Error);
}

TEST(ErrorReport, GuardLetsAFatalPlatformErrorThrough)
{
    // The exception to Guard's rule of reporting and returning: this type must reach the caller
    // unchanged.
    EXPECT_THROW(Application->Guard([] { throw EPlatformFatal("no display"); }), EPlatformFatal);
}

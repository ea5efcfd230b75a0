// The converter's files are written whole or not at all: a file that would grow past its limit is
// refused with nothing written, and an interrupt leaves no temporary behind.
#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
#include <string.h>

#include <gtest/gtest.h>

#include "tests/models/Fixtures.h"
#include "tests/tools/ToolFixtures.h"
#include "tools/FileWriter.h"
#include "tools/ToolErrors.h"

namespace fs = std::filesystem;

// A model file may take at most the bytes the program reads: one byte more and nothing is written.
TEST(FileWriter, AFileThatWouldGrowPastItsLimitIsRefusedAndNothingIsWritten)
{
    TempFolder folder;
    {
        TFileWriter file(folder.Path("full.gms"), 10);
        file.Append("0123456789");
        file.Commit();
    }
    EXPECT_EQ(ReadWholeFile(folder.Path("full.gms")), "0123456789");
    const auto error = Raised<EModelRefused>([&] {
        TFileWriter file(folder.Path("over.gms"), 10);
        file.Append("0123456789!");
        file.Commit();
    });
    EXPECT_STREQ(error.what(), "The file would grow past 10 bytes, the most the program reads");
    EXPECT_EQ(error.Where, folder.Path("over.gms"));
    EXPECT_EQ(FrameFiles(folder.Folder()), std::vector<std::string>{folder.Path("full.gms")});
}

// Ctrl-C, SIGTERM or a closed terminal while a file is being written: the process ends as the signal
// asks, and leaves no temporary beside the target.
TEST(Interrupt, LeavesNoTemporaryBehind)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder folder;
        const int status = InChildProcess([&] {
            TFileWriter file(folder.Path("out.gms"));
            file.Append("New object\n");
            raise(signal);
            return 0;
        });
        EXPECT_EQ(status, -signal);
        EXPECT_TRUE(fs::is_empty(folder.Folder())) << "left behind: " << fs::directory_iterator(folder.Folder())->path();
    }
}

// A kill that no handler sees (SIGKILL, or a power cut) halfway through leaves the folder as it was:
// the file being written has no name until it is whole.
TEST(Interrupt, AKillHalfwayLeavesTheFolderAsItWas)
{
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing a file" : "a new file");
        TempFolder folder;
        if (replacing) folder.Write("out.gms", "the model that was there before\n");
        const int status = InChildProcess([&] {
            TFileWriter file(folder.Path("out.gms"));
            file.Append(std::string(2 * TTextOutput::FlushSize, 'x'));  // some of it in the file
            raise(SIGKILL);
            return 0;
        });
        EXPECT_EQ(status, -SIGKILL);
        EXPECT_EQ(FrameFiles(folder.Folder()), replacing ? std::vector<std::string>{folder.Path("out.gms")} : std::vector<std::string>{});
        if (replacing) {
            EXPECT_EQ(ReadWholeFile(folder.Path("out.gms")), "the model that was there before\n");
        }
    }
}

// Started with SIGHUP ignored (as nohup does), the tool keeps it ignored and finishes its work.
TEST(Interrupt, ASignalTheProcessWasStartedToIgnoreStaysIgnored)
{
    TempFolder folder;
    const int status = InChildProcess([&] {
        signal(SIGHUP, SIG_IGN);
        TFileWriter file(folder.Path("out.gms"));
        file.Append("New object\n");
        raise(SIGHUP);
        file.Commit();
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadWholeFile(folder.Path("out.gms")), "New object\n");
}

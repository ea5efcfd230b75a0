// The program's arguments: none opens the window, --help and --version print, anything else is an
// error with status 2. And where --help says the installed copies are.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// What one call gave back: an empty Status means the program goes on to open its window, a number
// is the exit status to end with.
struct TRun {
    std::optional<int> Status;
    std::string Out, Err;
};

// Builds an argument array with the program's name in front, as main receives it, and catches both
// streams in strings. The pointers in Argv point into Arguments, which lives until the function
// returns, so they hold through the call.
TRun CallWith(std::vector<std::string> Arguments)
{
    std::vector<const char*> Argv = {"walkthrough"};
    for (const std::string& Argument : Arguments) Argv.push_back(Argument.c_str());
    std::ostringstream Out, Err;
    TRun Result;
    Result.Status = HandleCommandLine(static_cast<int>(Argv.size()), Argv.data(), Out, Err);
    Result.Out = Out.str();
    Result.Err = Err.str();
    return Result;
}

// Without a newline, find gives npos and substr then returns the whole text.
std::string FirstLine(const std::string& Text)
{
    return Text.substr(0, Text.find('\n'));
}

}  // namespace

TEST(CommandLine, WithoutArgumentsTheWindowOpensAndNothingIsPrinted)
{
    const TRun R = CallWith({});
    EXPECT_FALSE(R.Status.has_value());
    EXPECT_EQ(R.Out, "");
    EXPECT_EQ(R.Err, "");
}

TEST(CommandLine, HelpPrintsTheUsageOnStandardOutput)
{
    const TRun R = CallWith({"--help"});
    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(FirstLine(R.Out), "Usage: walkthrough [--help | --version]");
    EXPECT_NE(R.Out.find("Controls:"), std::string::npos);
    EXPECT_EQ(R.Err, "");
}

TEST(CommandLine, VersionPrintsTheNameAndVersionAlone)
{
    const TRun R = CallWith({"--version"});
    EXPECT_EQ(R.Status, 0);
    EXPECT_EQ(R.Out, std::string("walkthrough ") + PROJECT_VERSION + "\n");
    EXPECT_EQ(R.Err, "");
}

TEST(CommandLine, AnyOtherArgumentIsNamedThenTheUsageFollowsWithStatusTwo)
{
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Named;
    };
    // Named is the argument the error must quote. Matching is exact, so -h and --HELP are refused,
    // and a valid option is accepted only alone: --help followed by extra names the second
    // argument, while Tor3.gms followed by --help names the first.
    const TCase Cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"-h"}, "-h"},
        {{"--HELP"}, "--HELP"},
        {{"help"}, "help"},
        {{""}, ""},
        {{"--help", "extra"}, "extra"},
        {{"--version", "--help"}, "--help"},
        {{"Tor3.gms", "--help"}, "Tor3.gms"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Named);
        const TRun R = CallWith(C.Arguments);
        EXPECT_EQ(R.Status, 2);
        EXPECT_EQ(R.Out, "");
        EXPECT_EQ(FirstLine(R.Err), "walkthrough: unexpected argument \"" + C.Named + "\"");
        // What follows the first newline must be the same text that --help prints.
        EXPECT_EQ(R.Err.substr(R.Err.find('\n') + 1), CallWith({"--help"}).Out);
    }
}

TEST(CommandLine, AFailedWriteEndsWithStatusOne)
{
    const char* Argv[] = {"walkthrough", "--version"};
    std::ostringstream Out, Err;
    // With badbit set beforehand, every insertion into Out fails.
    Out.setstate(std::ios::badbit);
    EXPECT_EQ(HandleCommandLine(2, Argv, Out, Err), 1);
}

// The build writes the files the program reads; the usage must name every one of them.
TEST(CommandLine, UsageNamesEveryFileTheProgramReads)
{
    const char* Assets = std::getenv("WALKTHROUGH_ASSETS");
    ASSERT_NE(Assets, nullptr);
    const std::string Usage = UsageText("");
    int Files = 0;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Assets)) {
        const std::string Name = Entry.path().filename().string();
        // The quotes are part of the search, so a name that is merely the tail of a longer one
        // does not count as found.
        EXPECT_NE(Usage.find("\"" + Name + "\""), std::string::npos) << Name;
        ++Files;
    }
    // Nine bitmaps and two models; the count also stops an empty folder from passing with no name
    // checked.
    EXPECT_EQ(Files, 11) << "the generated files in " << Assets;
}

TEST(CommandLine, TheInstalledDataIsFoundBesideTheProgramsFolder)
{
    const TempFolder Scratch;
    const fs::path Program = Scratch.Folder() / "prefix" / "bin" / "walkthrough";
    // The bin folder is made but not the program file: the data folder is worked out from the
    // path, prefix/bin/walkthrough giving prefix/share/walkthrough, and is returned once it
    // exists.
    fs::create_directories(Program.parent_path());
    EXPECT_EQ(InstalledDataFolder(Program), fs::path()) << "nothing installed yet";
    EXPECT_NE(UsageText(Program).find("This copy is not installed"), std::string::npos);

    const fs::path Data = Scratch.Folder() / "prefix" / "share" / "walkthrough";
    fs::create_directories(Data);
    EXPECT_EQ(InstalledDataFolder(Program), Data);
    const std::string Usage = UsageText(Program);
    EXPECT_NE(Usage.find("The installed copies are in " + Data.string() + ";"), std::string::npos) << Usage;
    EXPECT_NE(Usage.find("  cd " + Data.string() + " && " + Program.string() + "\n"), std::string::npos) << Usage;
    EXPECT_EQ(InstalledDataFolder(""), fs::path());
}

TEST(CommandLine, TheCommandToStartTheInstalledCopyQuotesWhatTheShellWouldSplit)
{
    const TempFolder Scratch;
    const fs::path Prefix = Scratch.Folder() / "Pat's copy";
    fs::create_directories(Prefix / "share" / "walkthrough");
    // Opens with a single quote that each use below closes after its own ending. A shell cannot
    // escape an apostrophe inside single quotes, so Pat's becomes Pat'\''s: close, escaped
    // apostrophe, open again.
    const std::string Quoted = "'" + Scratch.Folder().string() + "/Pat'\\''s copy";
    EXPECT_NE(UsageText(Prefix / "bin" / "walkthrough")
                  .find("  cd " + Quoted + "/share/walkthrough' && " + Quoted + "/bin/walkthrough'\n"),
              std::string::npos)
        << UsageText(Prefix / "bin" / "walkthrough");
}

// walkthrough-model's command line: help and version on standard output, one line naming what is
// wrong and the usage on standard error with status 2, and a report it cannot write is a failure.
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/ToolFixtures.h"
#include "tools/ModelTool.h"
#include "tools/ToolCommandLine.h"

// The lists put --help alone, after a to-gms that lacks its input file, and after --version, so
// the usage has to win over both an error and another option.
TEST(CommandLine, HelpPrintsTheUsageOnStandardOutputWhereverItStands)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"to-gms", "out.gms", "--help"}, {"--version", "--help"}}) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out, ToolUsage());
        EXPECT_EQ(run.Err, "");
    }
    // The loop compares the output with ToolUsage() itself, so this line pins the text. Searching
    // back from position 0 can match just at the start, giving 0, or npos otherwise.
    EXPECT_EQ(ToolUsage().rfind("Usage: walkthrough-model COMMAND", 0), 0u) << ToolUsage();
}

TEST(CommandLine, VersionPrintsTheToolsNameAndTheProjectsVersion)
{
    const ToolRun run = RunTool({"--version"});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, std::string("walkthrough-model ") + PROJECT_VERSION + "\n");
    EXPECT_EQ(run.Err, "");
}

// Line leaves out the "walkthrough-model: " prefix and the newline, which the test adds for each
// case.
struct UsageErrorCase {
    std::vector<std::string> Arguments;
    std::string Line;  // the one line before the usage
};

// GoogleTest finds this by argument-dependent lookup and prints the expected line for a failing
// case instead of the struct's raw bytes.
void PrintTo(const UsageErrorCase& Case, std::ostream* Out) { *Out << Case.Line; }

class UsageError : public testing::TestWithParam<UsageErrorCase> {};

TEST_P(UsageError, NamesWhatIsWrongThenShowsTheUsageOnStandardErrorWithStatus2)
{
    const ToolRun run = RunTool(GetParam().Arguments);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    // The whole of standard error is compared, so a second complaint before the usage would fail
    // the case too.
    EXPECT_EQ(run.Err, "walkthrough-model: " + GetParam().Line + "\n" + ToolUsage());
}

// Several rows fix finer points. "a.GLB" with --fps is told about --animation, so the extension is
// recognised in capitals. "--frames=2.5" shows that a value may follow an equals sign as well as
// stand alone. "-1" after --scene is read as its value, while a lone "-v" is an unknown option.
// The last row gives o.gms both as output and as texture. Cases are named by index, Case0 onwards,
// because GoogleTest does not accept the spaces and quotes of Line in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageError,
    testing::Values(UsageErrorCase{{}, "a command is needed: to-gms, to-obj or info"},
                    UsageErrorCase{{"convert", "a", "b"}, "unknown command \"convert\""},
                    UsageErrorCase{{"--frobnicate", "3"}, "unknown option \"--frobnicate\""},
                    UsageErrorCase{{"to-gms", "out.gms", "in.obj", "-v"}, "unknown option \"-v\""},
                    UsageErrorCase{{"to-gms", "out.gms"}, "to-gms needs OUT.gms and at least one input file"},
                    UsageErrorCase{{"to-obj", "in.gms"}, "to-obj takes two file names: IN.gms and OUTDIR"},
                    UsageErrorCase{{"to-obj", "in.gms", "a", "b"}, "to-obj takes two file names: IN.gms and OUTDIR"},
                    UsageErrorCase{{"info"}, "info takes one file name: IN.gms, IN.gltf or IN.glb"},
                    UsageErrorCase{{"to-gms", "o.gms", "a.obj", "--z-up"},
                                   "option \"--z-up\" goes with to-gms and a glTF file (.gltf or .glb)"},
                    UsageErrorCase{{"info", "a.glb", "--texture", "s.bmp"},
                                   "option \"--texture\" goes with to-gms and a glTF file (.gltf or .glb)"},
                    UsageErrorCase{{"to-gms", "o.gms", "a.glb", "b.gltf"},
                                   "to-gms converts a glTF file alone, without other input files"},
                    UsageErrorCase{{"to-gms", "o.gms", "a.GLB", "--fps", "30"}, "option \"--fps\" goes with --animation"},
                    UsageErrorCase{{"to-gms", "o.gms", "a.gltf", "--animation", "0", "--fps", "0"},
                                   "option \"--fps\" takes a number above 0, not \"0\""},
                    UsageErrorCase{{"to-gms", "o.gms", "a.gltf", "--animation", "0", "--frames=2.5"},
                                   "option \"--frames\" takes a whole number from 1, not \"2.5\""},
                    UsageErrorCase{{"to-gms", "o.gms", "a.gltf", "--scene", "-1"},
                                   "option \"--scene\" takes a whole number from 0, not \"-1\""},
                    UsageErrorCase{{"to-gms", "o.gms", "a.gltf", "--texture"}, "option \"--texture\" needs a value"},
                    UsageErrorCase{{"to-gms", "o.gms", "a.gltf", "--texture", "o.gms"}, "--texture names the output file"}),
    [](const auto& Info) { return "Case" + std::to_string(Info.index); });

// Here --help no longer asks for the usage but names a file for info to open. The command line is
// valid, so the missing file gives status 1 and not the 2 of a usage error, and the report, error
// line included, goes to standard output. The current folder must not hold a file of that name.
TEST(CommandLine, AfterTwoDashesEveryArgumentIsAFileName)
{
    const ToolRun run = RunTool({"info", "--", "--help"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "--help\n  frames: 0 (the walk-through reports \"List index out of bounds (0).\" and draws nothing)\n"
                       "  texture: none\n  error: --help: File not found.\n");
}

TEST(CommandLine, AReportThatCannotBeWrittenIsAFailure)
{
    std::ostream closed(nullptr);  // every write fails, as on a full disk
    std::ostringstream err;
    // Calls the tool directly to pass it a broken output stream. The same arguments give status 0
    // when the output can be written, so the 1 comes from the failed write, and the message goes
    // to the error stream, which still works.
    EXPECT_EQ(RunModelTool({"--version"}, closed, err), 1);
    EXPECT_EQ(err.str(), "walkthrough-model: cannot write to standard output\n");
}

// walkthrough-model info on ".gms" files: what the program will see in them, its message and its
// error included.
#include <string>

#include <gtest/gtest.h>

#include "tests/models/Fixtures.h"
#include "tests/tools/ToolFixtures.h"

// Runs the tool's info command on small model files and compares its exit status and both output
// streams with expected values. Each row of the table at the end becomes one test, which writes
// the row's text to a temporary folder, runs the tool on that path and checks the result. Output
// is matched whole, so a change in wording or spacing fails the rows that contain it.
struct InfoCase {
    const char* Name;
    std::string Gms;  // empty: no such file
    // 1 when reading ends in an error, even after a good frame; a file with no frames or only a
    // message still gives 0.
    int Status;
    // Leaves out the opening line with the file's path, which the test body puts in front.
    std::string Out;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in InfoCase's namespace;
// otherwise failures show the struct's raw bytes.
void PrintTo(const InfoCase& Case, std::ostream* Out) { *Out << Case.Name; }

class Info : public testing::TestWithParam<InfoCase> {};

TEST_P(Info, PrintsWhatTheProgramWillSee)
{
    TempFolder folder;
    // An empty Gms cannot stand for an empty file: nothing is written, yet the path is still
    // passed on.
    if (!GetParam().Gms.empty()) folder.Write("in.gms", GetParam().Gms);
    const ToolRun run = RunTool({"info", folder.Path("in.gms")});
    EXPECT_EQ(run.Status, GetParam().Status);
    EXPECT_EQ(run.Out, InFolder(folder, "@in.gms\n" + GetParam().Out));
    // Errors are expected in Out, so this holds for the failing cases too.
    EXPECT_EQ(run.Err, "");
}

// The lambda turns Name into the test's suffix, so names must be unique and use only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Info,
    testing::Values(
        InfoCase{"TexturedTwoFrames",
                 GmsTriangle() + GmsObject({{0, 0, 0}, {4, 0, 0}, {0, -1, 0}}, {{1, 2, 3}}, {{0, 0, -1}},
                                           {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}) +
                     GmsTexture({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}}),
                 0,
                 "  frames: 2\n  frame 1: 3 vertices, 1 faces, Extent 0.5\n  frame 2: 3 vertices, 1 faces, Extent 0.25\n"
                 "  texture: present, 3 texture vertices, 1 texture faces\n"},
        InfoCase{"TextureNotPresent",
                 GmsTriangle() + "New Texture:\nnumtverts numtfaces\n0 0\nTexture coordinates:\n", 0,
                 "  frames: 1\n  frame 1: 3 vertices, 1 faces, Extent 0.5\n  texture: none\n"
                 "  message: Texture not present!\n"},
        InfoCase{"AnErrorAfterAFrame", GmsTriangle() + "New object\nnumverts numfaces\n3 1\nMesh vertices:\n0 0 zero\n",
                 1,
                 "  frames: 1\n  frame 1: 3 vertices, 1 faces, Extent 0.5\n  texture: none\n"
                 "  error: @in.gms:24: Invalid numeric input.\n"},
        InfoCase{"NoFrames", "nothing here\n", 0,
                 "  frames: 0 (the walk-through reports \"List index out of bounds (0).\" and draws nothing)\n"
                 "  texture: none\n"},
        InfoCase{"Missing", "", 1,
                 "  frames: 0 (the walk-through reports \"List index out of bounds (0).\" and draws nothing)\n"
                 "  texture: none\n  error: @in.gms: File not found.\n"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

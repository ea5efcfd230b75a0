// walkthrough-model to-obj: each frame of a ".gms" file as an OBJ file, the whole set or none, never
// beside the frames of another export; a file the program cannot read is refused in its own words.
#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "tests/models/Fixtures.h"
#include "tests/tools/ToolFixtures.h"

namespace fs = std::filesystem;

// Two frames share one texture. The second frame's face {1, 3, 2} meets the texture face {1, 2,
// 3}, so its corners must read 1/1/1 3/2/3 2/3/2: the vertex and normal numbers move together, and
// the middle number follows the texture face. Were the texture number copied from the vertex, only
// this frame would show it, as the first frame has equal numbers throughout.
TEST(ToObj, WritesEachFrameWithTextureCoordinatesAndVertexNormals)
{
    TempFolder folder;
    const std::string gms = folder.Write(
        "t.gms", GmsTriangle() + GmsObject({{0, 0, 1.5}, {2, 0, 1.5}, {0, 1, 1.5}}, {{1, 3, 2}}, {{0, 0, -1}},
                                           {{0, 0.6, -0.8}, {0, 0, -1}, {0.25, 0, 1e-5}}) +
                     GmsTexture({{0, 0, 0}, {1, 0, 0}, {0, 0.75, 0}}, {{1, 2, 3}}));
    const ToolRun run = RunTool({"to-obj", gms, folder.Path("frames")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The message is compared whole, with InFolder putting the temporary folder's path in place of
    // each "@".
    EXPECT_EQ(run.Out, InFolder(folder, "wrote 2 frames of @t.gms to @frames\n"));
    EXPECT_EQ(FrameFiles(folder.Path("frames")),
              (std::vector<std::string>{folder.Path("frames/frame_000.obj"), folder.Path("frames/frame_001.obj")}));
    EXPECT_EQ(ReadWholeFile(folder.Path("frames/frame_000.obj")),
              InFolder(folder, "# frame 1 of 2, written by walkthrough-model from @t.gms\n"
                               "v 0 0 0\nv 2 0 0\nv 0 1 0\n"
                               "vt 0 0\nvt 1 0\nvt 0 0.75\n"
                               "vn 0 0 1\nvn 0 0 1\nvn 0 0 1\n"
                               "f 1/1/1 2/2/2 3/3/3\n"));
    EXPECT_EQ(ReadWholeFile(folder.Path("frames/frame_001.obj")),
              InFolder(folder, "# frame 2 of 2, written by walkthrough-model from @t.gms\n"
                               "v 0 0 1.5\nv 2 0 1.5\nv 0 1 1.5\n"
                               "vt 0 0\nvt 1 0\nvt 0 0.75\n"
                               "vn 0 0.6 -0.8\nvn 0 0 -1\nvn 0.25 0 1e-05\n"
                               "f 1/1/1 3/2/3 2/3/2\n"));
}

// With no texture the vt lines are gone and the middle field of a corner stays empty, as in 1//1,
// since OBJ reads 1/1 as a vertex and a texture number.
TEST(ToObj, AnUntexturedModelHasCornersWithoutTextureNumbers)
{
    TempFolder folder;
    const std::string gms = folder.Write("u.gms", GmsTriangle());
    ASSERT_EQ(RunTool({"to-obj", gms, folder.Path("frames")}).Status, 0);
    EXPECT_EQ(ReadWholeFile(folder.Path("frames/frame_000.obj")),
              InFolder(folder, "# frame 1 of 1, written by walkthrough-model from @u.gms\n"
                               "v 0 0 0\nv 2 0 0\nv 0 1 0\n"
                               "vn 0 0 1\nvn 0 0 1\nvn 0 0 1\n"
                               "f 1//1 2//2 3//3\n"));
}

// Exports never mix: a folder that holds the frames of an earlier export is refused and left as it
// was, whatever else it holds.
TEST(ToObj, RefusesAFolderThatHoldsFramesOfAnotherExport)
{
    TempFolder folder;
    const std::string three = folder.Write("three.gms", GmsTriangle() + GmsTriangle() + GmsTriangle());
    // A corner at 4 where GmsTriangle has 2 makes this model's first frame differ in text, so an
    // overwritten frame_000.obj would be noticed below.
    const std::string one = folder.Write("one.gms", GmsObject({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}, {{1, 2, 3}},
                                                              {{0, 0, 1}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}));
    fs::create_directories(folder.Path("frames"));
    // The folder exists and holds a foreign file before the first export, which must succeed all
    // the same: only frame_*.obj files stand in the way.
    folder.Write("frames/notes.txt", "mine\n");
    ASSERT_EQ(RunTool({"to-obj", three, folder.Path("frames")}).Status, 0);
    const std::vector<std::string> before = FrameFiles(folder.Path("frames"));
    // Three frames and notes.txt, because FrameFiles lists every entry of the folder.
    ASSERT_EQ(before.size(), 4u);
    const std::string firstFrame = ReadWholeFile(folder.Path("frames/frame_000.obj"));

    // One frame written over three would leave frame_001.obj and frame_002.obj of the earlier
    // model beside it.
    const ToolRun run = RunTool({"to-obj", one, folder.Path("frames")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, InFolder(folder, "walkthrough-model: @frames: The folder already holds frame_000.obj; to-obj "
                                        "writes a whole set of frames into a folder without frame_*.obj files: "
                                        "remove them or choose another folder.\n"));
    EXPECT_EQ(FrameFiles(folder.Path("frames")), before);
    EXPECT_EQ(ReadWholeFile(folder.Path("frames/frame_000.obj")), firstFrame);
    EXPECT_EQ(ReadWholeFile(folder.Path("frames/notes.txt")), "mine\n");
}

// A frame that cannot be written (here the second, larger than the files the process may write)
// leaves no frame at all, and no folder made for them.
TEST(ToObj, AFrameThatCannotBeWrittenLeavesNoFrame)
{
    TempFolder folder;
    // 2000 lines of "v 1 2 3" take 8 bytes each, 16000 in all, well over the limit of 4096 set
    // below, while the first frame's few lines fit.
    std::vector<GmsTriple> many(2000, {1, 2, 3});
    std::vector<GmsTriple> normals(2000, {0, 0, 1});
    const std::string gms = folder.Write("two.gms", GmsTriangle() + GmsObject(many, {{1, 2, 3}}, {{0, 0, 1}}, normals));
    // The limit and the ignored signal last as long as the process, and a lowered hard limit
    // cannot be raised again without privilege, so they are set in a child. Left at its default,
    // SIGXFSZ would kill the child and the status would be negative instead of 1.
    const int status = InChildProcess([&] {
        signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails with EFBIG
        const rlimit limit = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        return RunTool({"to-obj", gms, folder.Path("out/frames")}).Status;
    });
    EXPECT_EQ(status, 1);
    // Neither out nor out/frames existed before the run, so looking at the outer one covers both
    // levels.
    EXPECT_FALSE(fs::exists(folder.Path("out"))) << "the folders made for the frames stay behind";
}

// One input that to-obj must refuse, with the message expected for it.
struct ToObjRefusal {
    const char* Name;
    const char* Gms;  // nullptr: no such file
    // The text after "walkthrough-model: ", without the line end; "@" stands for the temporary
    // folder.
    const char* Error;
};

// GoogleTest finds this by argument type and prints the case's name in failure reports in place of
// the bytes of the struct.
void PrintTo(const ToObjRefusal& Case, std::ostream* Out) { *Out << Case.Name; }

class ToObjRefused : public testing::TestWithParam<ToObjRefusal> {};

TEST_P(ToObjRefused, WithTheProgramsOwnMessageAndWritesNothing)
{
    TempFolder folder;
    // Without a text the file is not written, and the tool is given a path where nothing exists.
    if (GetParam().Gms) folder.Write("in.gms", GetParam().Gms);
    const ToolRun run = RunTool({"to-obj", folder.Path("in.gms"), folder.Path("frames")});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, InFolder(folder, std::string("walkthrough-model: ") + GetParam().Error + "\n"));
    // The folder must not appear even for a file refused partway, such as the one whose third line
    // holds "x" for a number.
    EXPECT_FALSE(fs::exists(folder.Path("frames")));
}

// The case names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToObjRefused,
    testing::Values(ToObjRefusal{"Missing", nullptr, "@in.gms: File not found."},
                    ToObjRefusal{"NotANumber", "New object\nnumverts numfaces\n3 x\n",
                                 "@in.gms:3: Invalid numeric input."},
                    ToObjRefusal{"NoFrames", "just text\n", "@in.gms: The file has no frames."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

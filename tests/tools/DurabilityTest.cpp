// What the model tool asks of the file system when it commits a file: the finished temporary is
// flushed to disk before it is renamed to the target, and the folder after the rename, so that a
// crash or power cut leaves the old file or the whole new one. fsync and rename are wrapped at link
// time (-Wl,--wrap) to record each call, in order, with the paths they concern.
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/models/Fixtures.h"
#include "tests/tools/ToolFixtures.h"

namespace {
std::vector<std::string> Calls;

std::string PathOf(int File)
{
    char path[PATH_MAX];
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(File)).c_str(), path, sizeof path);
    return length > 0 ? std::string(path, std::size_t(length)) : "fd " + std::to_string(File);
}
}  // namespace

extern "C" {
int __real_fsync(int File);
int __real_rename(const char* From, const char* To);

int __wrap_fsync(int File)
{
    Calls.push_back("fsync " + PathOf(File));
    return __real_fsync(File);
}

int __wrap_rename(const char* From, const char* To)
{
    Calls.push_back(std::string("rename ") + From + " " + To);
    return __real_rename(From, To);
}
}

namespace {
// The calls with the folder's path written as "@" and each temporary's random end as "XXXXXX".
std::vector<std::string> Recorded(const TempFolder& Folder)
{
    const std::string folder = std::filesystem::canonical(Folder.Folder()).string();
    std::vector<std::string> calls;
    for (std::string call : Calls) {
        for (std::size_t at; (at = call.find(folder)) != std::string::npos;) call.replace(at, folder.size(), "@");
        for (std::size_t at = 0; (at = call.find(".obj.", at)) != std::string::npos; at += 11) call.replace(at + 5, 6, "XXXXXX");
        for (std::size_t at = 0; (at = call.find(".gms.", at)) != std::string::npos; at += 11) call.replace(at + 5, 6, "XXXXXX");
        calls.push_back(call);
    }
    return calls;
}
}  // namespace

TEST(Durability, ToGmsFlushesTheFileBeforeTheRenameAndTheFolderAfterIt)
{
    TempFolder folder;
    const std::string obj = folder.Write("t.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const std::string target = std::filesystem::canonical(folder.Folder()).string() + "/t.gms";
    Calls.clear();
    ASSERT_EQ(RunTool({"to-gms", target, obj}).Status, 0);
    EXPECT_EQ(Recorded(folder),
              (std::vector<std::string>{"fsync @/t.gms.XXXXXX", "rename @/t.gms.XXXXXX @/t.gms", "fsync @"}));
}

TEST(Durability, ToObjFlushesEveryFrameBeforeTheFirstRenameAndTheFolderOnceAfterTheLast)
{
    TempFolder folder;
    const std::string gms = folder.Write("two.gms", GmsTriangle() + GmsTriangle());
    const std::string frames = std::filesystem::canonical(folder.Folder()).string() + "/frames";
    Calls.clear();
    ASSERT_EQ(RunTool({"to-obj", gms, frames}).Status, 0);
    EXPECT_EQ(Recorded(folder), (std::vector<std::string>{"fsync @/frames/frame_000.obj.XXXXXX",
                                                          "fsync @/frames/frame_001.obj.XXXXXX",
                                                          "rename @/frames/frame_000.obj.XXXXXX @/frames/frame_000.obj",
                                                          "rename @/frames/frame_001.obj.XXXXXX @/frames/frame_001.obj",
                                                          "fsync @/frames"}));
}

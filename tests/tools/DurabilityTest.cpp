// What the model tool asks of the file system when it commits a file: the finished file is flushed
// to disk before it gets its name (or is renamed to it), and the folder after that, so that a crash or
// power cut leaves the old file or the whole new one. The file is written without a name (O_TMPFILE)
// and linked to its name when whole; where the file system cannot make such files, it is written as a
// named temporary. open, fsync, linkat and rename are wrapped at link time (-Wl,--wrap) to record
// each call, in order, with the paths they concern, and to take O_TMPFILE away when a test asks.
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/models/Fixtures.h"
#include "tests/tools/ToolFixtures.h"
#include "tools/FileWriter.h"
#include "tools/ToolErrors.h"

namespace {
std::vector<std::string> Calls;

std::string PathOf(int File)
{
    char path[PATH_MAX];
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(File)).c_str(), path, sizeof path);
    return length > 0 ? std::string(path, std::size_t(length)) : "fd " + std::to_string(File);
}
}  // namespace

bool WithoutUnnamedFiles = false;  // open refuses O_TMPFILE, as a file system without it does

extern "C" {
int __real_open(const char* Path, int Flags, ...);
int __real_fsync(int File);
int __real_linkat(int FromFolder, const char* From, int ToFolder, const char* To, int Flags);
int __real_rename(const char* From, const char* To);

int __wrap_open(const char* Path, int Flags, ...)
{
    mode_t mode = 0;
    if ((Flags & O_CREAT) != 0 || (Flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, Flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    if ((Flags & O_TMPFILE) == O_TMPFILE && WithoutUnnamedFiles) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return __real_open(Path, Flags, mode);
}

int __wrap_linkat(int FromFolder, const char* From, int ToFolder, const char* To, int Flags)
{
    Calls.push_back(std::string("linkat ") + From + " " + To);
    return __real_linkat(FromFolder, From, ToFolder, To, Flags);
}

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
// The calls with the folder's path written as "@", each temporary's random end as "XXXXXX", and a file
// without a name (as /proc shows it, or as linkat reaches it) as "(unnamed)".
std::vector<std::string> Recorded(const TempFolder& Folder)
{
    const std::string folder = std::filesystem::canonical(Folder.Folder()).string();
    std::vector<std::string> calls;
    for (std::string call : Calls) {
        for (std::size_t at; (at = call.find(folder)) != std::string::npos;) call.replace(at, folder.size(), "@");
        for (const char* end : {".obj.", ".gms."})
            for (std::size_t at = 0; (at = call.find(end, at)) != std::string::npos; at += 11) call.replace(at + 5, 6, "XXXXXX");
        if (const std::size_t at = call.find("/proc/self/fd/"); at != std::string::npos)
            call.replace(at, call.find(' ', at) - at, "(unnamed)");
        if (call.ends_with(" (deleted)")) call = call.substr(0, call.find(' ')) + " (unnamed)";  // fsync's path
        calls.push_back(call);
    }
    return calls;
}

// A triangle as an OBJ file in the folder, and the path of "t.gms" beside it as the file system names it.
std::string TriangleObj(const TempFolder& Folder) { return Folder.Write("t.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"); }
std::string CanonicalTarget(const TempFolder& Folder) { return std::filesystem::canonical(Folder.Folder()).string() + "/t.gms"; }

// A file system without unnamed files while it lives.
struct TWithoutUnnamedFiles {
    TWithoutUnnamedFiles() { WithoutUnnamedFiles = true; }
    ~TWithoutUnnamedFiles() { WithoutUnnamedFiles = false; }
    TWithoutUnnamedFiles(const TWithoutUnnamedFiles&) = delete;
    TWithoutUnnamedFiles& operator=(const TWithoutUnnamedFiles&) = delete;
};
}  // namespace

// A new file gets its name when it is whole, with nothing in between.
TEST(Durability, ToGmsFlushesTheFileBeforeItGetsItsNameAndTheFolderAfter)
{
    TempFolder folder;
    const std::string obj = TriangleObj(folder);
    Calls.clear();
    ASSERT_EQ(RunTool({"to-gms", CanonicalTarget(folder), obj}).Status, 0);
    EXPECT_EQ(Recorded(folder), (std::vector<std::string>{"fsync (unnamed)", "linkat (unnamed) @/t.gms", "fsync @"}));
    EXPECT_EQ(FrameFiles(folder.Folder()), (std::vector<std::string>{folder.Path("t.gms"), folder.Path("t.obj")}));
}

// A name cannot be linked over (the first linkat fails): the whole file gets a name of its own, which
// a rename puts in the old file's place in one step.
TEST(Durability, ToGmsReplacesAnExistingFileInOneRename)
{
    TempFolder folder;
    const std::string obj = TriangleObj(folder);
    folder.Write("t.gms", "the model that was there before\n");
    Calls.clear();
    ASSERT_EQ(RunTool({"to-gms", CanonicalTarget(folder), obj}).Status, 0);
    EXPECT_EQ(Recorded(folder),
              (std::vector<std::string>{"fsync (unnamed)", "linkat (unnamed) @/t.gms", "linkat (unnamed) @/t.gms.XXXXXX",
                                        "rename @/t.gms.XXXXXX @/t.gms", "fsync @"}));
    EXPECT_EQ(LoadModel(folder.Path("t.gms")).Frames.size(), 1u);
    EXPECT_EQ(FrameFiles(folder.Folder()), (std::vector<std::string>{folder.Path("t.gms"), folder.Path("t.obj")}));
}

// Each frame is named as a temporary when it is whole, so that the set waits for its commit without
// an open file for each frame.
TEST(Durability, ToObjFlushesEveryFrameBeforeTheFirstRenameAndTheFolderOnceAfterTheLast)
{
    TempFolder folder;
    const std::string gms = folder.Write("two.gms", GmsTriangle() + GmsTriangle());
    const std::string frames = std::filesystem::canonical(folder.Folder()).string() + "/frames";
    Calls.clear();
    ASSERT_EQ(RunTool({"to-obj", gms, frames}).Status, 0);
    EXPECT_EQ(Recorded(folder), (std::vector<std::string>{"fsync (unnamed)",
                                                          "linkat (unnamed) @/frames/frame_000.obj.XXXXXX",
                                                          "fsync (unnamed)",
                                                          "linkat (unnamed) @/frames/frame_001.obj.XXXXXX",
                                                          "rename @/frames/frame_000.obj.XXXXXX @/frames/frame_000.obj",
                                                          "rename @/frames/frame_001.obj.XXXXXX @/frames/frame_001.obj",
                                                          "fsync @/frames"}));
}

// ---- where the file system has no unnamed files ----------------------------------------------------

TEST(Durability, WithoutUnnamedFilesToGmsWritesANamedTemporaryAndRenamesIt)
{
    const TWithoutUnnamedFiles without;
    TempFolder folder;
    const std::string obj = TriangleObj(folder);
    Calls.clear();
    ASSERT_EQ(RunTool({"to-gms", CanonicalTarget(folder), obj}).Status, 0);
    EXPECT_EQ(Recorded(folder),
              (std::vector<std::string>{"fsync @/t.gms.XXXXXX", "rename @/t.gms.XXXXXX @/t.gms", "fsync @"}));
    EXPECT_EQ(LoadModel(folder.Path("t.gms")).Frames.size(), 1u);
}

// The named temporary is removed when the file is refused, and when an interrupt ends the process.
TEST(Durability, WithoutUnnamedFilesARefusalOrAnInterruptLeavesNoTemporary)
{
    const TWithoutUnnamedFiles without;
    TempFolder folder;
    const auto error = Raised<EModelRefused>([&] {
        TFileWriter file(folder.Path("over.gms"), 10);
        file.Append("0123456789!");
        file.Commit();
    });
    EXPECT_STREQ(error.what(), "The file would grow past 10 bytes, the most the program reads");
    const int status = InChildProcess([&] {
        TFileWriter file(folder.Path("out.gms"));
        file.Append("New object\n");
        raise(SIGTERM);
        return 0;
    });
    EXPECT_EQ(status, -SIGTERM);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Folder()));
}

// ---- permissions ------------------------------------------------------------------------------------

// The written file has the permissions any new file gets under the process's umask, written without a
// name or as a named temporary.
TEST(Durability, TheWrittenFileHasTheUsualPermissionsForItsUmask)
{
    for (const bool unnamed : {true, false})
        for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
            SCOPED_TRACE((unnamed ? "unnamed, umask " : "named temporary, umask ") + std::to_string(mask));
            TempFolder folder;
            const int status = InChildProcess([&] {
                WithoutUnnamedFiles = !unnamed;
                umask(mask);
                TFileWriter file(folder.Path("out.gms"));
                file.Append("New object\n");
                file.Commit();
                return 0;
            });
            ASSERT_EQ(status, 0);
            struct stat written;
            ASSERT_EQ(stat(folder.Path("out.gms").c_str(), &written), 0);
            EXPECT_EQ(written.st_mode & 07777, 0666 & ~mask);
        }
}

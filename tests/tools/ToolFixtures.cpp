/*
 * Runs the model tool for the tests, directly or in a forked child, and gathers its status and
 * both output streams into a ToolRun. A child under resource limits sends its text back through a
 * pipe, and its exit status or fatal signal comes from waitpid. The other helpers load models,
 * list folders and fill paths into expected texts.
 */
#include "tests/tools/ToolFixtures.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tools/ModelTool.h"

ToolRun RunTool(const std::vector<std::string>& Arguments)
{
    std::ostringstream out, err;
    const int status = RunModelTool(Arguments, out, err);
    return {status, out.str(), err.str()};
}

int InChildProcess(const std::function<int()>& Action)
{
    // Text still buffered at the fork would be copied into the child and could come out twice.
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = fork();
    // -1000 lies outside both the exit statuses, 0 to 255, and the negated signal numbers.
    if (child < 0) return -1000;
    // _exit keeps the child from running the test program's exit handlers or returning into its
    // remaining tests.
    if (child == 0) _exit(Action());
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1000;
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

namespace {
// The size of this process's address space, in bytes.
std::size_t AddressSpace()
{
    // The first field of statm is the total program size in pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * std::size_t(sysconf(_SC_PAGESIZE));
}
}  // namespace

ToolRun RunToolWithin(const std::vector<std::string>& Arguments, std::size_t Megabytes, int CpuSeconds)
{
    int pipe[2];
    // A failed pipe or fork gives the default ToolRun, with Status -1.
    if (::pipe(pipe) != 0) return {};
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        close(pipe[0]);
        // Within the hard limits the tests run under.
        const auto lower = [](int Resource, rlim_t Limit) {
            rlimit limit;
            if (getrlimit(Resource, &limit) != 0) return false;
            limit.rlim_cur = std::min(Limit, limit.rlim_max);
            return setrlimit(Resource, &limit) == 0;
        };
        if (!lower(RLIMIT_AS, AddressSpace() + Megabytes * 1024 * 1024) || !lower(RLIMIT_CPU, rlim_t(CpuSeconds))) _exit(100);
        const ToolRun run = RunTool(Arguments);
        // The first zero byte separates the two streams, so Err must not contain one.
        const std::string report = run.Err + '\0' + run.Out;
        for (std::size_t written = 0; written < report.size();) {
            const ssize_t n = write(pipe[1], report.data() + written, report.size() - written);
            if (n <= 0) _exit(101);
            written += std::size_t(n);
        }
        _exit(run.Status);
    }
    // While the parent holds a write end open, read never reports the end of the data.
    close(pipe[1]);
    std::string report;
    char bytes[4096];
    // Reading comes before waitpid, since a report larger than the pipe's buffer would block the
    // child until someone reads it.
    for (ssize_t n; (n = read(pipe[0], bytes, sizeof bytes)) > 0;) report.append(bytes, std::size_t(n));
    close(pipe[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return {};
    ToolRun run;
    run.Status = WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
    const std::size_t end = report.find('\0');
    // A child killed before reporting sends no zero byte; find then gives npos and Err takes
    // whatever arrived.
    run.Err = report.substr(0, end);
    if (end != std::string::npos) run.Out = report.substr(end + 1);
    return run;
}

TGmsModel LoadModel(const std::string& Path)
{
    TGmsModel model;
    EXPECT_NO_THROW(model.LoadFromFile(Path, [&](const std::string& Message) { ADD_FAILURE() << Path << ": " << Message; }))
        << Path;
    return model;
}

std::vector<std::string> FrameFiles(const std::filesystem::path& Folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Folder)) files.push_back(entry.path().string());
    // directory_iterator promises no order; sorting puts frame_000.obj before frame_001.obj.
    std::sort(files.begin(), files.end());
    return files;
}

std::string InFolder(const TempFolder& Folder, std::string Text)
{
    for (std::size_t at = Text.find('@'); at != std::string::npos; at = Text.find('@', at + 1))
        Text.replace(at, 1, Folder.Folder().string() + "/");
    return Text;
}

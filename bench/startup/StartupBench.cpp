// Times process start to first frame presented, for the walk-through and for a minimal SDL2 OpenGL
// program (the floor), alternating, under the display in DISPLAY. A preloaded probe stops each
// process at its first buffer swap and writes the time.
//
// usage: startup_bench <probe.so> <walkthrough> <asset folder> <minimal program> [rounds]
//        startup_bench --timeline <timeline probe.so> <program> <asset folder>
// The second form prints the steps of one start of the program (after one start that warms the
// caches), in milliseconds from the fork.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "bench/support/Figures.h"
#include "tests/support/TestFiles.h"

namespace {
long long NowNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs the program in the folder with the probe preloaded and the probe's file named in the variable;
// returns the moment of the fork, after the program has ended.
long long RunProbed(const std::string& probe, const std::string& variable, const std::string& out,
                    const std::string& program, const std::string& folder)
{
    std::remove(out.c_str());
    const long long start = NowNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        setenv("LD_PRELOAD", probe.c_str(), 1);
        setenv(variable.c_str(), out.c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return start;
}

// Where the probe writes, in a folder of this run's own that goes when the run ends.
const std::string& ProbeFile()
{
    static const TempFolder folder(std::filesystem::temp_directory_path(), "startup-probe");
    static const std::string path = folder.Path("probe");
    return path;
}

// Milliseconds from fork to the first swap, or a negative value when the program never swapped.
double TimeToFirstFrame(const std::string& probe, const std::string& program, const std::string& folder)
{
    const long long start = RunProbed(probe, "SWAP_PROBE_FIRST_FRAME", ProbeFile(), program, folder);
    std::ifstream file(ProbeFile());
    long long swapped = 0;
    if (!(file >> swapped)) return -1.0;
    return static_cast<double>(swapped - start) / 1e6;
}

// One start's marks, in milliseconds from the fork, with the time since the mark before.
int PrintTimeline(const std::string& probe, const std::string& program, const std::string& folder)
{
    RunProbed(probe, "TIMELINE_PROBE_FILE", ProbeFile(), program, folder);
    const long long start = RunProbed(probe, "TIMELINE_PROBE_FILE", ProbeFile(), program, folder);
    std::ifstream file(ProbeFile());
    std::printf("one start of %s, milliseconds from the fork (and since the mark before)\n", program.c_str());
    long long at = 0, before = start;
    std::string what;
    bool any = false;
    while (file >> at && std::getline(file, what)) {
        std::printf("  %8.1f  (+%6.1f) %s\n", static_cast<double>(at - start) / 1e6, static_cast<double>(at - before) / 1e6,
                    what.c_str());
        before = at;
        any = true;
    }
    if (!any) std::fprintf(stderr, "the program left no marks\n");
    return any ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--timeline") return PrintTimeline(argv[2], argv[3], argv[4]);
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <probe.so> <walkthrough> <asset folder> <minimal program> [rounds]\n", argv[0]);
        return 2;
    }
    const std::string probe = argv[1], walkthrough = argv[2], assets = argv[3], minimal = argv[4];
    const int rounds = argc > 5 ? std::atoi(argv[5]) : 15;

    std::vector<double> program, floor;
    TimeToFirstFrame(probe, minimal, assets);  // warm the file cache and the driver once
    TimeToFirstFrame(probe, walkthrough, assets);
    for (int round = 0; round < rounds; ++round) {
        const double f = TimeToFirstFrame(probe, minimal, assets);
        const double p = TimeToFirstFrame(probe, walkthrough, assets);
        if (f < 0 || p < 0) {
            std::fprintf(stderr, "a program ended without presenting a frame\n");
            return 1;
        }
        floor.push_back(f);
        program.push_back(p);
    }
    const double medianProgram = Median(program), medianFloor = Median(floor);
    std::printf("start-up to first frame, %d rounds alternating\n", rounds);
    std::printf("  minimal SDL2 GL window: median %7.1f ms  (min %.1f, max %.1f)\n", medianFloor,
                *std::min_element(floor.begin(), floor.end()), *std::max_element(floor.begin(), floor.end()));
    std::printf("  walkthrough:            median %7.1f ms  (min %.1f, max %.1f)\n", medianProgram,
                *std::min_element(program.begin(), program.end()), *std::max_element(program.begin(), program.end()));
    std::printf("  ratio: %.2f (goal: at most 1.25)\n", medianProgram / medianFloor);
    return 0;
}

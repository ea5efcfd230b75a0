// Running the model tool in-process and reading what it wrote with the program's own reader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "models/GmsModel.h"
#include "tests/models/Fixtures.h"

struct ToolRun {
    int Status = -1;
    std::string Out, Err;
};
ToolRun RunTool(const std::vector<std::string>& Arguments);

// Runs Action in a child process and returns its exit status, or minus the number of the signal
// that ended it: for tests that limit the child's resources or interrupt it.
int InChildProcess(const std::function<int()>& Action);

// The program's reader on Path; the test fails if it raises or says a message.
TGmsModel LoadModel(const std::string& Path);

// The files in Folder, in name order, as paths.
std::vector<std::string> FrameFiles(const std::filesystem::path& Folder);
// Text with every "@" standing for the folder's path and a "/".
std::string InFolder(const TempFolder& Folder, std::string Text);

// RunTool in a child process whose address space may grow by at most Megabytes beyond what it has when
// it starts (the test program's own, with the sanitizers' shadow where they are built in) and which
// may take at most CpuSeconds of processor time: Status is minus the number of the signal when a
// limit ended it. Memory that runs out first makes the tool say "Out of memory".
ToolRun RunToolWithin(const std::vector<std::string>& Arguments, std::size_t Megabytes, int CpuSeconds);

// walkthrough-model: the command line of the model tool (tools/ToolCommandLine.cpp holds its usage).
//
// Exit status 0 on success; 1 when a file is refused, cannot be read or cannot be written (nothing
// is then left half-written), or the report cannot be written; 2 for a command line it does not
// understand, with one line naming what is wrong and the usage on Err.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Runs one command; Arguments leave out the program's name. Reports go to Out, errors to Err.
int RunModelTool(const std::vector<std::string>& Arguments, std::ostream& Out, std::ostream& Err);

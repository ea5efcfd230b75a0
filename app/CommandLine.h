// The command line: no arguments opens the window; --help and --version print and end the program;
// anything else is an error.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

// Prints what the arguments ask for and returns the exit status, or nothing when the program should
// open its window. The usage goes to Out for --help, to Err after an error; status 2 for a bad argument.
std::optional<int> HandleCommandLine(int argc, const char* const argv[], std::ostream& Out, std::ostream& Err);

// The folder where an installed copy keeps its models and pictures, found from the program's own
// path (<prefix>/bin/walkthrough keeps them in <prefix>/share/walkthrough); empty when there is none.
std::filesystem::path InstalledDataFolder(const std::filesystem::path& Program);

// The text of --help for the program at the given path: it says where that copy's files are.
std::string UsageText(const std::filesystem::path& Program);

// "walkthrough 1.0.0"
std::string VersionText();

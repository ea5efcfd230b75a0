// The model tool's command line: a command, then its file names and options in any order ("--" ends
// the options, for a file whose name begins with "-"). --help and --version anywhere stand alone.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/GmsFromGltf.h"

enum class TToolCommandKind { Help, Version, ToGms, ToObj, Info };

struct TToolCommand {
    TToolCommandKind Kind = TToolCommandKind::Help;
    std::vector<std::string> Files;  // in the order given
    TGltfOptions Gltf;               // for to-gms with a glTF file
};

// A command line the tool does not understand; the message names what is wrong in one line.
class EUsageError : public std::runtime_error { using std::runtime_error::runtime_error; };

// Raises EUsageError for an unknown command or option, an option without its value or with a value it
// does not take, an option that does not go with the command, or the wrong number of file names.
TToolCommand ParseToolCommandLine(const std::vector<std::string>& Arguments);

// What --help prints.
std::string ToolUsage();
// What --version prints: "walkthrough-model <the project's version>".
std::string ToolVersion();

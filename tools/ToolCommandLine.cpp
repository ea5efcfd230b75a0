#include "tools/ToolCommandLine.h"

#include <algorithm>
#include <string_view>

namespace {
// The build defines WALKTHROUGH_VERSION, the project's version.
constexpr std::string_view ToolName = "walkthrough-model";

constexpr std::string_view Usage =
    "Usage: walkthrough-model COMMAND FILE... [OPTION...]\n"
    "\n"
    "Converts models between Wavefront OBJ and the walk-through's \".gms\" format, and tells what the\n"
    "walk-through will see in a \".gms\" file.\n"
    "\n"
    "Commands:\n"
    "  to-gms OUT.gms IN.obj [IN2.obj ...]\n"
    "                  one frame per OBJ file, in the order given; the texture coordinates come from\n"
    "                  the first file\n"
    "  to-obj IN.gms OUTDIR\n"
    "                  every frame as OUTDIR/frame_000.obj, frame_001.obj, ...\n"
    "  info IN.gms     the frames, vertices, faces, Extent and texture the walk-through will see, and\n"
    "                  the message or error it would show for the file\n"
    "\n"
    "Options:\n"
    "  --help          print this help and exit\n"
    "  --version       print the version and exit\n"
    "  --              end of options: every later argument is a file name\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  a file was refused, could not be read or could not be written; nothing is then left\n"
    "     half-written\n"
    "  2  a command line it does not understand\n";

struct TCommandName {
    std::string_view Name;
    TToolCommandKind Kind;
};
constexpr TCommandName Commands[] = {
    {"to-gms", TToolCommandKind::ToGms}, {"to-obj", TToolCommandKind::ToObj}, {"info", TToolCommandKind::Info}};

bool IsOption(std::string_view Argument) { return Argument.size() > 1 && Argument[0] == '-'; }

std::string Quoted(std::string_view Text) { return "\"" + std::string(Text) + "\""; }

TToolCommandKind CommandNamed(std::string_view Name)
{
    for (const TCommandName& command : Commands)
        if (command.Name == Name) return command.Kind;
    throw EUsageError("unknown command " + Quoted(Name));
}

void CheckFileCount(const TToolCommand& Command)
{
    const std::size_t count = Command.Files.size();
    switch (Command.Kind) {
    case TToolCommandKind::ToGms:
        if (count < 2) throw EUsageError("to-gms needs OUT.gms and at least one input file");
        break;
    case TToolCommandKind::ToObj:
        if (count != 2) throw EUsageError("to-obj takes two file names: IN.gms and OUTDIR");
        break;
    case TToolCommandKind::Info:
        if (count != 1) throw EUsageError("info takes one file name: IN.gms");
        break;
    default:
        break;
    }
}
}  // namespace

TToolCommand ParseToolCommandLine(const std::vector<std::string>& Arguments)
{
    // --help, then --version, win wherever they stand among the options.
    const auto end = std::find(Arguments.begin(), Arguments.end(), "--");
    if (std::find(Arguments.begin(), end, "--help") != end) return {TToolCommandKind::Help, {}};
    if (std::find(Arguments.begin(), end, "--version") != end) return {TToolCommandKind::Version, {}};
    TToolCommand command;
    bool commandSeen = false, optionsEnded = false;
    for (const std::string& argument : Arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsOption(argument)) {
            throw EUsageError("unknown option " + Quoted(argument));
        } else if (!commandSeen) {
            command.Kind = CommandNamed(argument);
            commandSeen = true;
        } else {
            command.Files.push_back(argument);
        }
    }
    if (!commandSeen) throw EUsageError("a command is needed: to-gms, to-obj or info");
    CheckFileCount(command);
    return command;
}

std::string ToolUsage() { return std::string(Usage); }

std::string ToolVersion() { return std::string(ToolName) + " " + WALKTHROUGH_VERSION; }

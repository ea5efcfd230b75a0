/*
 * Turns the argument list into a TToolCommand, or raises EUsageError at the first thing it cannot
 * accept. ParseToolCommandLine looks for --help and --version first, then walks the arguments
 * once, sorting them into command, file names and glTF options, with values converted as they are
 * met. What depends on the whole line waits until that walk is over: CheckFileCount compares the
 * number of files with the command, then CheckGltfOptions checks that the options fit the command
 * and each other. No file is opened here; input kinds are judged by file name.
 */
#include "tools/ToolCommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "tools/GltfFile.h"

namespace {
// ToolVersion builds its line from this, but the usage text spells the name out itself, so a new
// name has to go into both.
constexpr std::string_view ToolName = "walkthrough-model";

// The parser does not read this text: a command, option or limit changed in the code below has to
// be changed here by hand.
constexpr std::string_view Usage =
    "Usage: walkthrough-model COMMAND FILE... [OPTION...]\n"
    "\n"
    "Converts glTF 2.0 and Wavefront OBJ models into the walk-through's \".gms\" format and \".gms\"\n"
    "models back into OBJ, and tells what the walk-through will see in a file.\n"
    "\n"
    "Commands:\n"
    "  to-gms OUT.gms IN.gltf|IN.glb [glTF options]\n"
    "                    the triangles of a glTF scene: still, or one animation baked into frames;\n"
    "                    meshes compressed with Draco (KHR_draco_mesh_compression) and buffers\n"
    "                    compressed with meshopt (EXT_meshopt_compression) are read, and a mesh\n"
    "                    drawn as instances (EXT_mesh_gpu_instancing) becomes one copy each\n"
    "  to-gms OUT.gms IN.obj [IN2.obj ...]\n"
    "                    one frame per OBJ file, in the order given, but files named alike but for\n"
    "                    a number before \".obj\" (walk1.obj, walk2.obj, ..., walk10.obj) in the order\n"
    "                    of their numbers, however the shell lists them; the texture coordinates\n"
    "                    come from the first frame\n"
    "  to-obj IN.gms OUTDIR\n"
    "                    every frame as OUTDIR/frame_000.obj, frame_001.obj, ...: the whole set or\n"
    "                    nothing; a folder that already holds frame_*.obj files is refused, so\n"
    "                    that two exports never mix\n"
    "  info IN.gms       the frames, vertices, faces, Extent and texture the walk-through will see,\n"
    "                    and the message or error it would show for the file\n"
    "  info IN.gltf|IN.glb\n"
    "                    the scenes, the triangles of the default scene, the animations with their\n"
    "                    frame counts, and the texture --texture would take\n"
    "\n"
    "glTF options (before or after the file names):\n"
    "  --scene N         the scene to convert, counted from 0 (default: the file's default scene)\n"
    "  --z-up            turn the model to stand on z, as the walk-through stands its models; glTF\n"
    "                    files (Blender's export among them) stand models on y\n"
    "  --animation NAME|INDEX\n"
    "                    bake this animation into frames, from its first key to its last; without\n"
    "                    it the model is still (its rest pose, one frame); info lists the\n"
    "                    animations by number, and by name where they have one\n"
    "  --fps F           frames per second of animation (default 64: one frame for each tick of\n"
    "                    the walk-through's repaint timer)\n"
    "  --frames N        at most N frames\n"
    "  --texture OUT.bmp\n"
    "                    also write the base-colour texture of the material that the most\n"
    "                    triangles use, as a 24-bit bitmap scaled to powers of two up to 256 x 256\n"
    "\n"
    "Options:\n"
    "  --help            print this help and exit\n"
    "  --version         print the version and exit\n"
    "  --                end of options: every later argument is a file name\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  a file was refused, could not be read or could not be written; nothing is then left\n"
    "     half-written\n"
    "  2  a command line it does not understand\n"
    "\n"
    "Examples:\n"
    "  walkthrough-model to-gms Tor3.gms walker.glb --z-up --animation Walk --texture casual02_m_251.bmp\n"
    "                    bake the animation \"Walk\" into the animated figure, with its skin\n"
    "  walkthrough-model to-gms Tor3.gms walk*.obj\n"
    "                    an animation of numbered OBJ files, one frame each, in number order\n"
    "  walkthrough-model info Tor3.gms\n"
    "                    what the walk-through will see in the file\n"
    "  walkthrough-model to-obj Tor3.gms frames\n"
    "                    every frame into frames/, to edit in a modelling tool\n";

// One row of the table that ties a command's spelling to its kind.
struct TCommandName {
    std::string_view Name;
    TToolCommandKind Kind;
};
// Help and Version have no row because they are options, handled before a command is looked up. A
// command added here also needs its file count in CheckFileCount.
constexpr TCommandName Commands[] = {
    {"to-gms", TToolCommandKind::ToGms}, {"to-obj", TToolCommandKind::ToObj}, {"info", TToolCommandKind::Info}};

// A lone "-" is too short to be an option and so counts as a command or file name, while "-x"
// counts as an option and is then refused as unknown.
bool IsOption(std::string_view Argument) { return Argument.size() > 1 && Argument[0] == '-'; }

std::string Quoted(std::string_view Text) { return "\"" + std::string(Text) + "\""; }

// The match is exact and case-sensitive, so "Info" is refused just as a misspelling is.
TToolCommandKind CommandNamed(std::string_view Name)
{
    for (const TCommandName& command : Commands)
        if (command.Name == Name) return command.Kind;
    throw EUsageError("unknown command " + Quoted(Name));
}

// Files holds the output name too, so to-gms with one input has a count of 2. CheckGltfOptions
// runs after this and can rely on these counts.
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
        if (count != 1) throw EUsageError("info takes one file name: IN.gms, IN.gltf or IN.glb");
        break;
    // Help and Version return from the parser before their files are counted.
    default:
        break;
    }
}
// A whole number from Least to Most, the value of option Name.
std::int64_t WholeNumber(const std::string& Name, const std::string& Text, std::int64_t Least, std::int64_t Most)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    // The whole text has to be used up: "12x" parses as 12 but stops at the "x", so it is refused.
    // Empty text, a leading "+" or blank, and a number too large for 64 bits are refused as well.
    if (error != std::errc() || end != Text.data() + Text.size() || value < Least || value > Most)
        throw EUsageError("option " + Quoted(Name) + " takes a whole number from " + std::to_string(Least) + ", not " + Quoted(Text));
    return value;
}

double PositiveNumber(const std::string& Name, const std::string& Text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    // from_chars also reads "inf" and "nan". The negated comparison refuses NaN along with zero
    // and negative numbers, and isfinite refuses infinity.
    if (error != std::errc() || end != Text.data() + Text.size() || !(value > 0) || !std::isfinite(value))
        throw EUsageError("option " + Quoted(Name) + " takes a number above 0, not " + Quoted(Text));
    return value;
}

// The glTF options go with to-gms and one glTF file; --fps and --frames with --animation.
void CheckGltfOptions(const TToolCommand& Command, const std::vector<std::string>& Options)
{
    // The size test comes before any_of because begin() + 1 needs at least one element. The output
    // name is skipped, so its ending does not matter. For info this is false even with a glTF
    // file, so "info a.glb --scene 1" is refused below.
    const bool gltfInput = Command.Kind == TToolCommandKind::ToGms && Command.Files.size() >= 2 &&
                           std::any_of(Command.Files.begin() + 1, Command.Files.end(), IsGltfFileName);
    // One glTF name among the inputs is enough: "to-gms out.gms a.glb b.obj" has three files and
    // is refused.
    if (gltfInput && Command.Files.size() > 2) throw EUsageError("to-gms converts a glTF file alone, without other input files");
    // Otherwise the bitmap and the model would be written under the same name.
    if (gltfInput && Command.Gltf.Texture == Command.Files[0]) throw EUsageError("--texture names the output file");
    // The message names the first glTF option given, whichever of them it is.
    if (!Options.empty() && !gltfInput)
        throw EUsageError("option " + Quoted(Options.front()) + " goes with to-gms and a glTF file (.gltf or .glb)");
    // This waits until all arguments are read, since --fps may stand before the --animation it
    // belongs to.
    for (const std::string& option : Options)
        if ((option == "--fps" || option == "--frames") && !Command.Gltf.Animation)
            throw EUsageError("option " + Quoted(option) + " goes with --animation");
}
}  // namespace

TToolCommand ParseToolCommandLine(const std::vector<std::string>& Arguments)
{
    // --help, then --version, win wherever they stand among the options.
    const auto end = std::find(Arguments.begin(), Arguments.end(), "--");
    // The search stops at "--", so a file called "--help" can still be named after it. Returning
    // here skips the other checks, so a line that is wrong elsewhere still gets its help.
    if (std::find(Arguments.begin(), end, "--help") != end) return {TToolCommandKind::Help, {}, {}};
    if (std::find(Arguments.begin(), end, "--version") != end) return {TToolCommandKind::Version, {}, {}};
    TToolCommand command;
    std::vector<std::string> options;  // the glTF options given, for the check that they belong
    bool commandSeen = false, optionsEnded = false;
    for (std::size_t i = 0; i < Arguments.size(); ++i) {
        const std::string& argument = Arguments[i];
        // The first "--" is dropped and ends the options; a second one is then an ordinary name.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsOption(argument)) {
            // "--name value" or "--name=value"
            const std::size_t equals = argument.find('=');
            // Without "=" the position is npos and substr gives the whole argument. The first "="
            // splits, so "--animation=a=b" has the value "a=b".
            const std::string name = argument.substr(0, equals);
            // Taking the value from the next argument moves the loop's own index, so the loop does
            // not see that argument again and a value may begin with "-". Call it once per option
            // at most, as a second call would swallow a further argument.
            const auto value = [&]() -> std::string {
                if (equals != std::string::npos) return argument.substr(equals + 1);
                if (i + 1 >= Arguments.size()) throw EUsageError("option " + Quoted(name) + " needs a value");
                return Arguments[++i];
            };
            TGltfOptions& gltf = command.Gltf;
            // "--z-up" takes no value, so "--z-up=1" fails this test and ends up as an unknown
            // option.
            if (name == "--z-up" && equals == std::string::npos) gltf.ZUp = true;
            else if (name == "--scene") gltf.Scene = int(WholeNumber(name, value(), 0, std::numeric_limits<int>::max()));
            else if (name == "--animation") gltf.Animation = value();
            else if (name == "--fps") gltf.Fps = PositiveNumber(name, value());
            else if (name == "--frames") gltf.Frames = WholeNumber(name, value(), 1, std::numeric_limits<std::int64_t>::max());
            else if (name == "--texture") gltf.Texture = value();
            else throw EUsageError("unknown option " + Quoted(argument));
            // The bare name is kept, without any "=value", because CheckGltfOptions compares it
            // with "--fps" and "--frames".
            options.push_back(name);
        } else if (!commandSeen) {
            // The first argument that is not an option is the command, so options may come before
            // it.
            command.Kind = CommandNamed(argument);
            commandSeen = true;
        } else {
            command.Files.push_back(argument);
        }
    }
    // An empty command line ends here, as does one with nothing but options.
    if (!commandSeen) throw EUsageError("a command is needed: to-gms, to-obj or info");
    // The file count goes first, so a line with both faults is reported for its file names.
    CheckFileCount(command);
    CheckGltfOptions(command, options);
    return command;
}

std::string ToolUsage() { return std::string(Usage); }

// The build defines WALKTHROUGH_VERSION, the project's version.
std::string ToolVersion() { return std::string(ToolName) + " " + WALKTHROUGH_VERSION; }

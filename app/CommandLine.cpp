/*
 * Turns the program's arguments into printed text with an exit status, or into the empty result
 * that tells main to open the window. HandleCommandLine picks the case. The usage text is built
 * anew for each request, because its last lines depend on whether a data folder is found relative
 * to the running program. For --help and --version the exit status is settled only after the
 * output has been flushed, so a write that fails late still counts.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/FileNames.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view ProgramName = "walkthrough";

constexpr std::string_view UsageHead =
    "Usage: walkthrough [--help | --version]\n"
    "\n"
    "A walk-through of a small two-level building in one window. Without arguments it opens the window.\n"
    "\n"
    "Controls:\n"
    "  Left, Right arrow         turn by 5 degrees\n"
    "  Up, Down arrow            step forward, step back\n"
    "  Space                     swing the doors open; again to pause, again to resume\n"
    "  2, 3 (main keyboard)      in front of the lift: ride down to level 2, up to level 3\n"
    "  drag with a mouse button  turn the whole view\n"
    "  mouse wheel               lower or raise the viewer\n"
    "\n"
    "The window opens maximised; restored, it is 701 x 484 pixels with its frame, centred on the screen.\n"
    "On a Wayland desktop it runs through Xwayland, as SDL 2 chooses. Run natively there\n"
    "(SDL_VIDEODRIVER=wayland), it opens maximised too, but Wayland lets no program place its window\n"
    "or learn the size of its frame: restored, it is 701 x 484 pixels inside the frame, where the\n"
    "compositor puts it.\n"
    "\n"
    "It reads its models and pictures from the current directory:\n"
    "  \"Диван.gms\", \"Tor3.gms\", \"casual02_m_251.bmp\", \"Копия Ступенька2.bmp\", \"ступен2.bmp\",\n"
    "  \"Дверь.bmp\", \"дверь6.bmp\", \"Безымянный2.bmp\", \"Копия Дверь6.bmp\",\n"
    "  \"post-51-11520725011.bmp\", \"123321.bmp\"\n";

// A path as the shell takes it: quoted when it holds anything but letters, digits and / . _ + -.
std::string ShellWord(const fs::path& Path)
{
    const std::string Text = Path.string();
    // Bytes from 0x80 up count as plain, so UTF-8 letters outside ASCII need no quotes. The casts
    // to unsigned char matter: std::isalnum is undefined for the negative values a signed char can
    // hold.
    const bool Plain = std::all_of(Text.begin(), Text.end(), [](char C) {
        return static_cast<unsigned char>(C) >= 0x80 || std::isalnum(static_cast<unsigned char>(C)) ||
               std::string_view("/._+-").find(C) != std::string_view::npos;
    });
    if (Plain) return Text;
    std::string Quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote in the text closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char C : Text) Quoted += (C == '\'') ? std::string("'\\''") : std::string(1, C);
    return Quoted + "'";
}

// A failed write (a full disk) is an error of its own, not a success.
int Finish(std::ostream& Stream, int Status)
{
    // Buffered text may fail only when it is pushed out, so the stream is tested after the flush.
    Stream.flush();
    return Stream ? Status : 1;
}

}  // namespace

// The build defines WALKTHROUGH_DATA_FROM_PROGRAM, the installed data folder relative to the
// installed program's folder ("../share/walkthrough").
fs::path InstalledDataFolder(const fs::path& Program)
{
    if (Program.empty()) return {};
    // The ".." is folded as text, without asking the disk: /usr/bin/walkthrough gives
    // /usr/share/walkthrough.
    const fs::path Folder = (Program.parent_path() / WALKTHROUGH_DATA_FROM_PROGRAM).lexically_normal();
    // With an error code the test does not throw; a folder that cannot be examined counts as
    // absent.
    std::error_code Error;
    return fs::is_directory(Folder, Error) ? Folder : fs::path();
}

std::string UsageText(const fs::path& Program)
{
    std::ostringstream Text;
    Text << UsageHead;
    const fs::path DataFolder = InstalledDataFolder(Program);
    if (DataFolder.empty()) {
        Text << "This copy is not installed: start it in a folder that holds these files (a build makes\n"
                "them in its folder run/).\n";
    } else {
        // Program is not empty here, since an empty path would have given an empty DataFolder.
        Text << "The installed copies are in " << DataFolder.string() << "; to walk through them:\n"
             << "  cd " << ShellWord(DataFolder) << " && " << ShellWord(Program) << "\n";
    }
    return Text.str();
}

// The build defines WALKTHROUGH_VERSION.
std::string VersionText()
{
    return std::string(ProgramName) + " " + WALKTHROUGH_VERSION;
}

std::optional<int> HandleCommandLine(int argc, const char* const argv[], std::ostream& Out, std::ostream& Err)
{
    if (argc <= 1) return std::nullopt;
    const std::string_view First = argv[1];
    if (argc == 2 && First == "--help") {
        Out << UsageText(RunningProgramPath());
        return Finish(Out, 0);
    }
    if (argc == 2 && First == "--version") {
        Out << VersionText() << "\n";
        return Finish(Out, 0);
    }
    // The first argument that cannot stand where it is: an unknown one, or anything after an option.
    const std::string_view Wrong = (First == "--help" || First == "--version") ? argv[2] : First;
    // After a known option argv[2] exists, because the cases with a single argument have returned
    // above: "--help x" names x, "foo x" names foo.
    Err << ProgramName << ": unexpected argument \"" << Wrong << "\"\n"
        << UsageText(RunningProgramPath());
    Err.flush();
    return 2;
}

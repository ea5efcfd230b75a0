/*
 * Carries out one command of the model tool and turns its outcome into an exit status: 0 for
 * success, 1 for a failure, 2 for a command line that cannot be parsed. RunModelTool parses, Run
 * picks the command, and Finish checks that the report reached its stream. Errors from loading a
 * ".gms" file come back as data in TReadModel, so that info can still print the part that was
 * read; other failures travel as exceptions to RunModelTool. The converting commands build or
 * write everything first and commit last.
 */
#include "tools/ModelTool.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <ostream>

#include "models/GmsModel.h"
#include "models/GmsTextCursor.h"
#include "models/GmsWriter.h"
#include "platform/Exceptions.h"
#include "tools/FileWriter.h"
#include "tools/FrameOrder.h"
#include "tools/GltfFile.h"
#include "tools/GmsFromGltf.h"
#include "tools/GmsFromObj.h"
#include "tools/InterruptCleanup.h"
#include "tools/ObjWriter.h"
#include "tools/ToolCommandLine.h"
#include "tools/ToolErrors.h"

namespace {
constexpr const char* ToolName = "walkthrough-model";

// An error as the walk-through reports it on standard error: the place, then the message with the
// full stop its message box shows.
std::string Described(const std::exception& Error)
{
    return WithPlace(Error, MessageWithFullStop(Error.what()));
}

// A ".gms" file read by the program's own reader: the model as far as the reader got, the messages
// the program would show in a box and the error that ended the load, if any.
struct TReadModel {
    TGmsModel Model;
    std::vector<std::string> Messages;
    std::string Error;
};

TReadModel ReadGms(const std::string& Name)
{
    TReadModel read;
    try {
        read.Model.LoadFromFile(Name, [&read](const std::string& Message) { read.Messages.push_back(Message); });
    } catch (const std::bad_alloc&) {
        // bad_alloc knows no file, so an error that carries the name stands in for it. Its handler
        // must come before the one for std::exception, its base class.
        read.Error = Described(EOutOfMemory("Out of memory", Name));
    } catch (const std::exception& error) {
        read.Error = Described(error);
    }
    return read;
}

std::string Shortest(float Value)
{
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, Value).ptr);
}

// Prints whatever was loaded even when an error cut the load short. Only that error makes the
// status 1; messages alone leave it 0.
int Info(const std::string& Name, std::ostream& Out)
{
    const TReadModel read = ReadGms(Name);
    const TGmsModel& model = read.Model;
    Out << Name << '\n';
    Out << "  frames: " << model.Frames.size();
    // The walk-through cannot draw a model without frames and says so once.
    if (model.Frames.empty()) Out << " (the walk-through reports \"List index out of bounds (0).\" and draws nothing)";
    Out << '\n';
    for (std::size_t i = 0; i < model.Frames.size(); ++i) {
        const TGmsFrame& frame = model.Frames[i];
        // Numbered from 1 here, while exported files count from 0: frame 1 becomes frame_000.obj.
        Out << "  frame " << i + 1 << ": " << frame.VertexCount << " vertices, " << frame.FaceCount
            << " faces, Extent " << Shortest(frame.Extent) << '\n';
    }
    if (model.TexturePresent)
        Out << "  texture: present, " << model.TexVertexCount << " texture vertices, " << model.TexFaceCount
            << " texture faces\n";
    else
        Out << "  texture: none\n";
    for (const std::string& message : read.Messages) Out << "  message: " << message << '\n';
    if (!read.Error.empty()) Out << "  error: " << read.Error << '\n';
    return read.Error.empty() ? 0 : 1;
}

std::string Plural(std::size_t Count, const std::string& Word) { return std::to_string(Count) + " " + Word + (Count == 1 ? "" : "s"); }

std::string FrameFileName(std::size_t Index)
{
    char name[32];
    // Three digits are a minimum, so index 1000 gives frame_1000.obj. A 64-bit index has at most
    // 20 digits, which makes 31 characters with the closing zero.
    std::snprintf(name, sizeof name, "frame_%03zu.obj", Index);
    return name;
}

// The first file in Folder, in name order, whose name is that of an exported frame; empty if none.
std::string FirstFrameFile(const std::filesystem::path& Folder)
{
    std::error_code error;
    std::string first;
    // A folder that does not exist yet sets error and gives an empty range, so it counts as
    // holding no frames.
    for (const auto& entry : std::filesystem::directory_iterator(Folder, error)) {
        const std::string name = entry.path().filename().string();
        // Directory order is unspecified, so the smallest name is kept. The test looks only at
        // both ends of the name: frame_old.obj counts too.
        if (name.starts_with("frame_") && name.ends_with(".obj") && (first.empty() || name < first)) first = name;
    }
    return first;
}

// The folders made for an export (the asked folder and any missing folders above it), removed again
// unless the export is kept, on an interrupt too.
class TMadeFolders {
public:
    // Collects missing folders upwards, then makes them downwards: for out/a/b where only out
    // exists, out/a is made before out/a/b.
    explicit TMadeFolders(const std::filesystem::path& Folder)
    {
        std::vector<std::filesystem::path> missing;
        std::error_code error;
        for (std::filesystem::path p = Folder; !p.empty() && !std::filesystem::exists(p, error);
             p = p.parent_path()) {
            missing.push_back(p);
            // A root is its own parent, so the loop would not end there if exists kept answering
            // false.
            if (p == p.parent_path()) break;
        }
        for (auto p = missing.rbegin(); p != missing.rend(); ++p) {
            // Registered before it is made, so no interrupt can fall between the two; the
            // registration is withdrawn below if this call did not make the folder.
            RemoveOnInterrupt(p->string());
            if (std::filesystem::create_directory(*p, error)) {
                FMade.push_back(*p);
                continue;
            }
            KeepOnInterrupt(p->string());
            // False without an error means the folder is already there, as for "out/" once "out"
            // has been made. It stays out of FMade and so is not removed.
            if (!error) continue;
            // A constructor that throws gets no destructor call, so the folders made so far must
            // be released here.
            Release(true);
            throw EModelRefused("Cannot make the folder: " + error.message(), p->string());
        }
    }
    ~TMadeFolders() { Release(!FKept); }
    TMadeFolders(const TMadeFolders&) = delete;
    TMadeFolders& operator=(const TMadeFolders&) = delete;
    void Keep() { FKept = true; }

private:
    // Goes from the deepest folder up, since remove takes only empty ones; a folder that holds
    // something else stays, and the error is ignored. Each path is forgotten only after its
    // removal, so an interrupt in between still finds it.
    void Release(bool Remove)
    {
        std::error_code error;
        for (auto p = FMade.rbegin(); p != FMade.rend(); ++p) {
            if (Remove) std::filesystem::remove(*p, error);
            KeepOnInterrupt(p->string());
        }
        FMade.clear();
    }

    std::vector<std::filesystem::path> FMade;
    bool FKept = false;
};

// The frames go into the folder as a whole set or not at all, and never beside the frames of another
// export: a folder that holds any is refused.
int ToObj(const std::string& Name, const std::string& Folder, std::ostream& Out, std::ostream& Err)
{
    const TReadModel read = ReadGms(Name);
    for (const std::string& message : read.Messages) Err << ToolName << ": " << Name << ": " << message << '\n';
    // A partly read model is not exported, unlike in Info, which shows it.
    if (!read.Error.empty()) {
        Err << ToolName << ": " << read.Error << '\n';
        return 1;
    }
    const TGmsModel& model = read.Model;
    if (model.Frames.empty()) throw EModelRefused("The file has no frames", Name);
    const std::string earlier = FirstFrameFile(Folder);
    if (!earlier.empty())
        throw EModelRefused("The folder already holds " + earlier +
                                "; to-obj writes a whole set of frames into a folder without frame_*.obj files: "
                                "remove them or choose another folder",
                            Folder);
    // Declared before frames and therefore destroyed after them: when an exception leaves, the
    // writers go first and the folders are tried last.
    TMadeFolders folders(Folder);
    std::vector<std::unique_ptr<TFileWriter>> frames;
    for (std::size_t i = 0; i < model.Frames.size(); ++i) {
        frames.push_back(std::make_unique<TFileWriter>((std::filesystem::path(Folder) / FrameFileName(i)).string()));
        WriteObjFrame(model, i, Name, *frames.back());
        frames.back()->Close();
    }
    // Waits until every frame is written and closed, so an error in a later frame leaves before
    // any is committed. Keep follows because a failed commit must still release the folders.
    TFileWriter::CommitAllOrNone(frames);
    folders.Keep();
    Out << "wrote " << Plural(model.Frames.size(), "frame") << " of " << Name
        << " to " << Folder << '\n';
    return 0;
}

int ToGms(const std::string& Name, const std::vector<std::string>& Inputs, const TGltfOptions& Options, std::ostream& Out)
{
    // The first input alone chooses the route, so Inputs must not be empty.
    if (IsGltfFileName(Inputs.front())) {
        const TGltfResult result = GmsFromGltf(Inputs.front(), Name, Options);
        Out << "wrote " << Name << ": " << Plural(result.Frames, "frame");
        if (!result.Animation.empty()) Out << " of " << result.Animation;
        Out << (result.Textured ? ", textured" : ", no texture coordinates") << '\n';
        if (!Options.Texture.empty())
            Out << "wrote " << Options.Texture << ": " << result.SkinWidth << " x " << result.SkinHeight << ", from "
                << result.SkinSource << '\n';
        return 0;
    }
    const std::vector<std::string> frames = InFrameNumberOrder(Inputs);
    // The model is complete before the writer is constructed, so an OBJ file that is refused ends
    // the command before the output is touched.
    const TGmsModel model = ModelFromObjFiles(frames);
    TFileWriter file(Name, MaxGmsFileSize);
    WriteGms(model, file);
    file.Commit();
    Out << "wrote " << Name << ": " << Plural(model.Frames.size(), "frame")
        << (model.TexturePresent ? ", textured" : ", no texture coordinates") << '\n';
    // Reported only when sorting changed something, because the order decides the frame sequence
    // and which file supplies the texture coordinates.
    if (frames != Inputs)
        Out << "took the frames in the order of their numbers: " << frames.front() << " first, " << frames.back() << " last\n";
    return 0;
}

// Indexes Files unchecked: ToGms needs the output name and at least one input, ToObj two names and
// Info one.
int Run(const TToolCommand& Command, std::ostream& Out, std::ostream& Err)
{
    const std::vector<std::string>& files = Command.Files;
    switch (Command.Kind) {
    case TToolCommandKind::Help:
        Out << ToolUsage();
        return 0;
    case TToolCommandKind::Version:
        Out << ToolVersion() << '\n';
        return 0;
    case TToolCommandKind::ToGms:
        return ToGms(files[0], std::vector<std::string>(files.begin() + 1, files.end()), Command.Gltf, Out);
    case TToolCommandKind::ToObj:
        return ToObj(files[0], files[1], Out, Err);
    case TToolCommandKind::Info:
        if (!IsGltfFileName(files[0])) return Info(files[0], Out);
        DescribeGltf(files[0], Out);
        return 0;
    }
    return 2;
}

// A report that could not be written (a full disk, a closed pipe) is a failure, not a success.
int Finish(std::ostream& Out, std::ostream& Err, int Status)
{
    // Buffered text may fail only when flushed, so the stream is tested afterwards; an earlier
    // failed write also still shows in its state.
    Out.flush();
    if (Out) return Status;
    Err << ToolName << ": cannot write to standard output\n";
    return 1;
}
}  // namespace

int RunModelTool(const std::vector<std::string>& Arguments, std::ostream& Out, std::ostream& Err)
{
    // Declared outside the first try so that the second can use it. Only an EUsageError from
    // parsing prints the usage and gives 2.
    TToolCommand command;
    try {
        command = ParseToolCommandLine(Arguments);
    } catch (const EUsageError& error) {
        Err << ToolName << ": " << error.what() << '\n' << ToolUsage();
        return 2;
    }
    try {
        return Finish(Out, Err, Run(command, Out, Err));
    } catch (const std::bad_alloc&) {
        Err << ToolName << ": " << MessageWithFullStop("Out of memory") << '\n';
    } catch (const std::exception& error) {
        Err << ToolName << ": " << Described(error) << '\n';
    }
    return 1;
}

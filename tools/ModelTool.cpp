#include "tools/ModelTool.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <ostream>

#include "models/Mesh.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "tools/FileWriter.h"
#include "tools/GmsFromObj.h"
#include "tools/GmsText.h"
#include "tools/ToolCommandLine.h"
#include "tools/ToolErrors.h"

namespace {
constexpr const char* ToolName = "walkthrough-model";

// An error as the walk-through reports it on standard error: the place, then the message with the
// full stop its message box shows.
std::string Described(const std::exception& Error)
{
    const auto* located = dynamic_cast<const Exception*>(&Error);
    const std::string where = located && !located->Where.empty() ? located->Where + ": " : "";
    return where + MessageWithFullStop(Error.what());
}

// While it lives, the message boxes the program's reader shows are collected instead of shown.
class TMessageCollector {
public:
    explicit TMessageCollector(std::vector<std::string>& Texts)
        : FPrevious(SetMessageBoxHandler([&Texts](const TMessageBoxRequest& Box) { Texts.push_back(Box.Text); }))
    {
    }
    ~TMessageCollector() { SetMessageBoxHandler(std::move(FPrevious)); }
    TMessageCollector(const TMessageCollector&) = delete;
    TMessageCollector& operator=(const TMessageCollector&) = delete;

private:
    TMessageBoxHandler FPrevious;
};

// A ".gms" file read by the program's own reader: the model as far as the reader got, the message
// boxes it showed and the error that ended the load, if any.
struct TReadModel {
    std::unique_ptr<TGLMultyMesh> Model = std::make_unique<TGLMultyMesh>();
    std::vector<std::string> Messages;
    std::string Error;
};

TReadModel ReadGms(const std::string& Name)
{
    TReadModel read;
    TMessageCollector collector(read.Messages);
    try {
        read.Model->LoadFromFile(Name);
    } catch (const std::bad_alloc&) {
        read.Error = Described(EOutOfMemory("Out of memory", Name));
    } catch (const std::exception& error) {
        read.Error = Described(error);
    }
    return read;
}

std::size_t FrameCount(const TGLMultyMesh& Model) { return Model.Meshes ? Model.Meshes->size() : 0; }

std::string Shortest(float Value)
{
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, Value).ptr);
}

int Info(const std::string& Name, std::ostream& Out)
{
    const TReadModel read = ReadGms(Name);
    const TGLMultyMesh& model = *read.Model;
    Out << Name << '\n';
    Out << "  frames: " << FrameCount(model);
    // The walk-through cannot draw a model without frames and says so once.
    if (FrameCount(model) == 0) Out << " (the walk-through reports \"List index out of bounds (0).\" and draws nothing)";
    Out << '\n';
    for (std::size_t i = 0; i < FrameCount(model); ++i) {
        const TGLMesh& frame = *(*model.Meshes)[i];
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

std::string FrameFileName(std::size_t Index)
{
    char name[32];
    std::snprintf(name, sizeof name, "frame_%03zu.obj", Index);
    return name;
}

int ToObj(const std::string& Name, const std::string& Folder, std::ostream& Out, std::ostream& Err)
{
    const TReadModel read = ReadGms(Name);
    for (const std::string& message : read.Messages) Err << ToolName << ": " << Name << ": " << message << '\n';
    if (!read.Error.empty()) {
        Err << ToolName << ": " << read.Error << '\n';
        return 1;
    }
    const TGLMultyMesh& model = *read.Model;
    if (FrameCount(model) == 0) throw EModelRefused("The file has no frames", Name);
    std::error_code error;
    std::filesystem::create_directories(Folder, error);
    if (error) throw EModelRefused("Cannot make the folder: " + error.message(), Folder);
    for (std::size_t i = 0; i < FrameCount(model); ++i) {
        TFileWriter file((std::filesystem::path(Folder) / FrameFileName(i)).string());
        WriteObjFrame(model, i, Name, file);
        file.Commit();
    }
    Out << "wrote " << FrameCount(model) << " frame" << (FrameCount(model) == 1 ? "" : "s") << " of " << Name
        << " to " << Folder << '\n';
    return 0;
}

int ToGms(const std::string& Name, const std::vector<std::string>& Inputs, std::ostream& Out)
{
    const std::unique_ptr<TGLMultyMesh> model = ModelFromObjFiles(Inputs);
    TFileWriter file(Name);
    WriteGms(*model, file);
    file.Commit();
    Out << "wrote " << Name << ": " << FrameCount(*model) << " frame" << (FrameCount(*model) == 1 ? "" : "s")
        << (model->TexturePresent ? ", textured" : ", no texture coordinates") << '\n';
    return 0;
}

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
        return ToGms(files[0], std::vector<std::string>(files.begin() + 1, files.end()), Out);
    case TToolCommandKind::ToObj:
        return ToObj(files[0], files[1], Out, Err);
    case TToolCommandKind::Info:
        return Info(files[0], Out);
    }
    return 2;
}

// A report that could not be written (a full disk, a closed pipe) is a failure, not a success.
int Finish(std::ostream& Out, std::ostream& Err, int Status)
{
    Out.flush();
    if (Out) return Status;
    Err << ToolName << ": cannot write to standard output\n";
    return 1;
}
}  // namespace

int RunModelTool(const std::vector<std::string>& Arguments, std::ostream& Out, std::ostream& Err)
{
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

#include "tools/GltfFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "models/GmsTextCursor.h"
#include "platform/Exceptions.h"
#include "platform/FileNames.h"
#include "tools/GltfJson.h"
#include "tools/ToolErrors.h"

namespace {
namespace fs = std::filesystem;

// The extensions a file may require: with KHR_mesh_quantization positions, normals and texture
// coordinates may be integers, which the accessor reader takes; compressed buffer views and meshes
// are decoded before anything reads them; a node's instances are each drawn (GltfInstancing.h).
constexpr const char* MeshoptExtension = "EXT_meshopt_compression";
constexpr const char* DracoExtension = "KHR_draco_mesh_compression";
constexpr const char* ReadableRequiredExtensions[] = {"KHR_mesh_quantization", MeshoptExtension, DracoExtension,
                                                       "EXT_mesh_gpu_instancing"};

// tinygltf takes the length of its input as an unsigned int.
constexpr std::uint64_t MaxFileSize = 0xFFFFFFFFu;

bool EndsWithIgnoringCase(const std::string& Name, const std::string& End)
{
    return Name.size() >= End.size() &&
           std::equal(End.begin(), End.end(), Name.end() - std::ptrdiff_t(End.size()),
                      [](char end, char name) { return std::tolower(static_cast<unsigned char>(name)) == end; });
}

std::uint32_t Little32(const unsigned char* P)
{
    return std::uint32_t(P[0]) | std::uint32_t(P[1]) << 8 | std::uint32_t(P[2]) << 16 | std::uint32_t(P[3]) << 24;
}

// The header and chunks of a binary file, in full: tinygltf checks the binary chunk's length against
// the file's without its 8 header bytes, and would read up to 8 bytes past the end.
void CheckBinaryChunks(const std::string& Name, std::string_view Bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(Bytes.data());
    const auto refuse = [&](const std::string& Message) { throw EModelRefused(Message, Name); };
    if (Bytes.size() < 20) refuse("A binary glTF file shorter than its header");
    if (Little32(p + 4) != 2) refuse("A binary glTF file of version " + std::to_string(Little32(p + 4)) + ", not 2");
    const std::uint64_t length = Little32(p + 8), jsonLength = Little32(p + 12);
    if (length > Bytes.size()) refuse("The binary glTF file is shorter than its header says");
    if (Little32(p + 16) != 0x4E4F534A || 20 + jsonLength > length) refuse("The binary glTF file has no whole JSON chunk");
    const std::uint64_t binary = 20 + jsonLength;
    if (binary == length) return;
    if (binary + 8 > length || binary + 8 + Little32(p + binary) > length)
        refuse("The binary chunk of the glTF file reaches beyond the file");
}

// External files (buffers and pictures) through the program's own reader: the same messages as for
// its other files, and the same lookup that ignores case. tinygltf looks for a file beside the glTF
// file and then in the current folder; only the first counts.
struct TExternalFiles {
    std::string Folder;  // absolute, ending with "/"
};

bool ExternalFileExists(const std::string& Path, void* Files)
{
    const std::string& folder = static_cast<TExternalFiles*>(Files)->Folder;
    std::error_code error;
    return Path.compare(0, folder.size(), folder) == 0 && fs::exists(ResolveFileName(Path), error);
}

std::string ExpandNothing(const std::string& Path, void*) { return Path; }

bool ReadExternalFile(std::vector<unsigned char>* Out, std::string* Error, const std::string& Path, void*)
{
    TFileBytes bytes;
    if (const int error = ReadWholeFile(Path, bytes); error != 0) {
        *Error = OpenErrorMessage(error);
        return false;
    }
    Out->assign(bytes.View().begin(), bytes.View().end());
    return true;
}

bool WriteNothing(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

template <class TCallbacks>
TCallbacks ExternalFileCallbacks(TExternalFiles& Files)
{
    TCallbacks callbacks{};
    callbacks.FileExists = ExternalFileExists;
    callbacks.ExpandFilePath = ExpandNothing;
    callbacks.ReadWholeFile = ReadExternalFile;
    callbacks.WriteWholeFile = WriteNothing;
    // tinygltf 2.9 and later ask for an external file's size before reading it, and take no callbacks
    // at all unless every one is given; earlier versions have no such callback.
    if constexpr (requires { callbacks.GetFileSizeInBytes; })
        callbacks.GetFileSizeInBytes = [](std::size_t* Size, std::string* Error, const std::string& Path, void*) {
            std::error_code error;
            const auto size = fs::file_size(ResolveFileName(Path), error);
            if (error) {
                *Error = error.message();
                return false;
            }
            *Size = static_cast<std::size_t>(size);
            return true;
        };
    callbacks.user_data = &Files;
    return callbacks;
}

// SetFsCallbacks says whether it took the callbacks from tinygltf 2.9 on, and returns nothing before.
template <class TLoader, class TCallbacks>
void SetExternalFileCallbacks(TLoader& Loader, const TCallbacks& Callbacks)
{
    if constexpr (std::is_same_v<decltype(Loader.SetFsCallbacks(Callbacks)), void>) {
        Loader.SetFsCallbacks(Callbacks);
    } else {
        std::string error;
        if (!Loader.SetFsCallbacks(Callbacks, &error)) throw std::logic_error("tinygltf refused the file callbacks: " + error);
    }
}

// Keeps a picture given by URI as the bytes of its file; a picture in a buffer view is not touched
// here (tinygltf hands over its bytes without checking that the view lies in its buffer).
bool KeepImageBytes(tinygltf::Image* Image, const int, std::string*, std::string*, int, int,
                    const unsigned char* Bytes, int Size, void*)
{
    if (Image->bufferView != -1) return true;
    Image->image.assign(Bytes, Bytes + Size);
    Image->as_is = true;
    return true;
}

void AppendLittle32(std::string& Bytes, std::uint64_t Value)
{
    for (int b = 0; b < 4; ++b) Bytes.push_back(char(Value >> (8 * b)));
}

// The binary file Glb with its JSON chunk holding Json instead, its other chunks as they were.
std::string GlbWithJson(const std::string& Name, std::string_view Glb, const std::string& Json)
{
    const auto* p = reinterpret_cast<const unsigned char*>(Glb.data());
    const std::size_t chunks = 20 + Little32(p + 12);
    const std::string_view rest = Glb.substr(chunks, Little32(p + 8) - chunks);
    const std::size_t padded = (Json.size() + 3) / 4 * 4;
    const std::uint64_t length = 20 + padded + rest.size();
    if (length > MaxFileSize) throw EModelRefused("A glTF file of 4 GB or more, which the tool does not read", Name);
    std::string glb = "glTF";
    AppendLittle32(glb, 2);
    AppendLittle32(glb, length);
    AppendLittle32(glb, padded);
    glb += "JSON";
    glb += Json;
    glb.resize(20 + padded, ' ');
    glb += rest;
    return glb;
}

bool UsesCompression(const TGltfJsonOutline& Outline)
{
    for (const auto* list : {&Outline.ExtensionsUsed, &Outline.ExtensionsRequired})
        for (const std::string& extension : *list)
            if (extension == MeshoptExtension || extension == DracoExtension) return true;
    return false;
}

std::string WithoutTrailingStops(std::string Text)
{
    while (!Text.empty() && (Text.back() == '\n' || Text.back() == '.' || Text.back() == ' ')) Text.pop_back();
    const std::size_t line = Text.find('\n');  // the first of several errors is enough
    return line == std::string::npos ? Text : Text.substr(0, line);
}

void CheckVersion(const std::string& Name, const std::string& Version)
{
    if (Version.rfind("2.", 0) != 0)
        throw EModelRefused("A glTF file of version \"" + Version + "\"; the tool reads glTF 2.0", Name);
}

void CheckRequiredExtensions(const std::string& Name, const TGltfJsonOutline& Outline)
{
    for (const std::string& extension : Outline.ExtensionsRequired)
        if (std::find(std::begin(ReadableRequiredExtensions), std::end(ReadableRequiredExtensions), extension) ==
            std::end(ReadableRequiredExtensions))
            throw EModelRefused("The file requires the extension " + extension + ", which the tool does not read", Name);
}
}  // namespace

bool IsGltfFileName(const std::string& Name)
{
    return EndsWithIgnoringCase(Name, ".gltf") || EndsWithIgnoringCase(Name, ".glb");
}

void Refuse(const TGltfFile& File, const std::string& Message) { throw EModelRefused(Message, File.Name); }

TGltfFile ReadGltfFile(const std::string& Name)
{
    TFileBytes bytes;
    if (const int error = ReadWholeFile(Name, bytes); error != 0) throw EInOutError(OpenErrorMessage(error), Name);
    const std::string_view view = bytes.View();
    if (view.size() > MaxFileSize) throw EModelRefused("A glTF file of 4 GB or more, which the tool does not read", Name);
    const bool binary = view.size() >= 4 && view.compare(0, 4, "glTF") == 0;
    if (binary) CheckBinaryChunks(Name, view);
    const std::string_view json = binary ? view.substr(20, Little32(reinterpret_cast<const unsigned char*>(view.data()) + 12)) : view;
    const TGltfJsonOutline outline = ReadGltfJsonOutline(Name, json);
    if (outline.Version) CheckVersion(Name, *outline.Version);
    CheckRequiredExtensions(Name, outline);
    std::string changed;
    if (UsesCompression(outline)) changed = binary ? GlbWithJson(Name, view, JsonTinygltfReads(json)) : JsonTinygltfReads(json);
    const std::string_view input = changed.empty() ? view : changed;

    TGltfFile file;
    file.Name = Name;
    TExternalFiles external{(fs::absolute(fs::path(Name)).parent_path() / "").string()};
    tinygltf::TinyGLTF loader;
    SetExternalFileCallbacks(loader, ExternalFileCallbacks<tinygltf::FsCallbacks>(external));
    loader.SetImageLoader(KeepImageBytes, nullptr);
    std::string error, warning;
    bool read = false;
    try {
        const auto* data = reinterpret_cast<const unsigned char*>(input.data());
        const auto size = static_cast<unsigned int>(input.size());
        read = binary ? loader.LoadBinaryFromMemory(&file.Model, &error, &warning, data, size, external.Folder)
                      : loader.LoadASCIIFromString(&file.Model, &error, &warning, input.data(), size, external.Folder);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    if (!read) throw EModelRefused("Cannot read the file as glTF 2.0: " + WithoutTrailingStops(error), Name);
    CheckVersion(Name, file.Model.asset.version);
    return file;
}

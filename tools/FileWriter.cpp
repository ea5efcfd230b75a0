#include "tools/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/InterruptCleanup.h"
#include "tools/ToolErrors.h"

namespace {
// mkstemp makes the temporary readable by its owner only; the finished file gets the permissions a
// newly created file would get (as a file opened with O_TMPFILE and mode 0666 has from the start).
void GiveUsualPermissions(int File)
{
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(File, 0666 & ~mask);
}

std::string FolderOf(const std::string& Path)
{
    const std::string folder = std::filesystem::path(Path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// A file without a name in Folder, or -1 with errno set. It can be given a name only through /proc
// (linkat with AT_EMPTY_PATH needs a privilege), so without /proc there is none.
int OpenUnnamed(const std::string& Folder)
{
    if (access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// The file system cannot make a file without a name; kernels before 3.11 take O_TMPFILE for a
// folder to open for writing.
bool WithoutUnnamedFiles(int Error) { return Error == EOPNOTSUPP || Error == EISDIR; }

std::string ProcPath(int File) { return "/proc/self/fd/" + std::to_string(File); }
}  // namespace

TFileWriter::TFileWriter(std::string Target, std::uint64_t MaxSize) : FTarget(std::move(Target)), FMaxSize(MaxSize)
{
    FFile = OpenUnnamed(FolderOf(FTarget));
    if (FFile >= 0) {
        FUnnamed = true;
        return;
    }
    if (!WithoutUnnamedFiles(errno)) Fail(errno);
    FTemporary = FTarget + ".XXXXXX";
    FFile = MakeTemporaryFile(FTemporary);
    if (FFile < 0) Fail(errno);
    FTemporaryExists = true;
    GiveUsualPermissions(FFile);
}

TFileWriter::~TFileWriter()
{
    if (FFile >= 0) close(FFile);
    if (!FTemporaryExists) return;
    std::remove(FTemporary.c_str());
    KeepOnInterrupt(FTemporary);
}

void TFileWriter::Fail(int Error) const
{
    throw EModelRefused("Cannot write the file: " + std::string(std::strerror(Error)), FTarget);
}

void TFileWriter::Write(std::string_view Text)
{
    FWritten += Text.size();
    if (FWritten > FMaxSize)
        throw EModelRefused("The file would grow past " + std::to_string(FMaxSize) + " bytes, the most the program reads",
                            FTarget);
    const char* data = Text.data();
    std::size_t left = Text.size();
    while (left > 0) {
        const ssize_t written = write(FFile, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) Fail(errno);
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// On disk before it has the target's name, so that a crash after that never finds the target empty
// or cut short.
void TFileWriter::FlushToDisk()
{
    Flush();
    ReleaseBuffer();
    if (fsync(FFile) != 0) Fail(errno);
}

void TFileWriter::NameTemporary()
{
    FTemporary = FTarget + ".XXXXXX";
    if (LinkTemporaryFile(ProcPath(FFile), FTemporary) != 0) Fail(errno);
    FTemporaryExists = true;
}

void TFileWriter::CloseFile()
{
    const int file = FFile;
    FFile = -1;
    if (close(file) != 0) Fail(errno);
}

void TFileWriter::Close()
{
    FlushToDisk();
    if (FUnnamed) NameTemporary();
    CloseFile();
}

// A new target is the file itself from the moment it has a name. A name cannot be linked over, so an
// existing target is replaced by a temporary name renamed over it.
void TFileWriter::GiveTargetName()
{
    if (FFile >= 0) {
        FlushToDisk();
        if (FUnnamed) {
            if (linkat(AT_FDCWD, ProcPath(FFile).c_str(), AT_FDCWD, FTarget.c_str(), AT_SYMLINK_FOLLOW) == 0)
                return CloseFile();
            if (errno != EEXIST) Fail(errno);
            NameTemporary();
        }
        CloseFile();
    }
    if (std::rename(FTemporary.c_str(), FTarget.c_str()) != 0) Fail(errno);
    FTemporaryExists = false;
    KeepOnInterrupt(FTemporary);
}

// The name is on disk once the folder that records it is. Some file systems cannot flush a folder
// (EINVAL); their renames are as durable as they can be.
void TFileWriter::SyncFolder() const
{
    const int file = open(FolderOf(FTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0) Fail(errno);
    const int result = fsync(file), error = errno;
    close(file);
    if (result != 0 && error != EINVAL) Fail(error);
}

void TFileWriter::Commit()
{
    GiveTargetName();
    SyncFolder();
}

void TFileWriter::CommitAllOrNone(std::vector<std::unique_ptr<TFileWriter>>& Writers)
{
    // Until the set is complete, an interrupt removes the targets already renamed too.
    for (const auto& writer : Writers) RemoveOnInterrupt(writer->FTarget);
    std::size_t renamed = 0;
    try {
        for (; renamed < Writers.size(); ++renamed) Writers[renamed]->GiveTargetName();
        std::vector<std::string> synced;
        for (const auto& writer : Writers) {
            const std::string folder = FolderOf(writer->FTarget);
            if (std::find(synced.begin(), synced.end(), folder) != synced.end()) continue;
            writer->SyncFolder();
            synced.push_back(folder);
        }
    } catch (...) {
        for (std::size_t i = 0; i < renamed; ++i) std::remove(Writers[i]->FTarget.c_str());
        for (const auto& writer : Writers) KeepOnInterrupt(writer->FTarget);
        throw;
    }
    for (const auto& writer : Writers) KeepOnInterrupt(writer->FTarget);
}

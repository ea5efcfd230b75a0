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
// newly created file would get.
void GiveUsualPermissions(int File)
{
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(File, 0666 & ~mask);
}
}  // namespace

TFileWriter::TFileWriter(std::string Target, std::uint64_t MaxSize)
    : FTarget(std::move(Target)), FTemporary(FTarget + ".XXXXXX"), FMaxSize(MaxSize)
{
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

void TFileWriter::Close()
{
    Flush();
    ReleaseBuffer();
    const int file = FFile;
    FFile = -1;
    // On disk before the rename, so that a crash after it never finds the target empty or cut short.
    if (fsync(file) != 0) {
        const int error = errno;
        close(file);
        Fail(error);
    }
    if (close(file) != 0) Fail(errno);
}

void TFileWriter::Rename()
{
    if (FFile >= 0) Close();
    if (std::rename(FTemporary.c_str(), FTarget.c_str()) != 0) Fail(errno);
    FTemporaryExists = false;
    KeepOnInterrupt(FTemporary);
}

// The rename is on disk once the folder that records it is. Some file systems cannot flush a folder
// (EINVAL); their renames are as durable as they can be.
void TFileWriter::SyncFolder() const
{
    const std::string folder = std::filesystem::path(FTarget).parent_path().string();
    const int file = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0) Fail(errno);
    const int result = fsync(file), error = errno;
    close(file);
    if (result != 0 && error != EINVAL) Fail(error);
}

void TFileWriter::Commit()
{
    Rename();
    SyncFolder();
}

void TFileWriter::CommitAllOrNone(std::vector<std::unique_ptr<TFileWriter>>& Writers)
{
    // Until the set is complete, an interrupt removes the targets already renamed too.
    for (const auto& writer : Writers) RemoveOnInterrupt(writer->FTarget);
    std::size_t renamed = 0;
    try {
        for (; renamed < Writers.size(); ++renamed) Writers[renamed]->Rename();
        std::vector<std::string> synced;
        for (const auto& writer : Writers) {
            const std::string folder = std::filesystem::path(writer->FTarget).parent_path().string();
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

#include "tools/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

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

TFileWriter::TFileWriter(std::string Target) : FTarget(std::move(Target)), FTemporary(FTarget + ".XXXXXX")
{
    FFile = mkstemp(FTemporary.data());
    if (FFile < 0) Fail(errno);
    FTemporaryExists = true;
    GiveUsualPermissions(FFile);
    FBuffer.reserve(FlushSize + 256);
}

TFileWriter::~TFileWriter()
{
    if (FFile >= 0) close(FFile);
    if (FTemporaryExists) std::remove(FTemporary.c_str());
}

void TFileWriter::Fail(int Error) const
{
    throw EModelRefused("Cannot write the file: " + std::string(std::strerror(Error)), FTarget);
}

void TFileWriter::Append(std::string_view Text)
{
    FBuffer += Text;
    FlushWhenFull();
}

void TFileWriter::Append(char C)
{
    FBuffer += C;
    FlushWhenFull();
}

void TFileWriter::Append(std::int64_t Value)
{
    char digits[24];
    FBuffer.append(digits, std::to_chars(digits, digits + sizeof digits, Value).ptr);
    FlushWhenFull();
}

void TFileWriter::Append(float Value)
{
    char digits[32];
    FBuffer.append(digits, std::to_chars(digits, digits + sizeof digits, Value).ptr);
    FlushWhenFull();
}

void TFileWriter::Flush()
{
    const char* data = FBuffer.data();
    std::size_t left = FBuffer.size();
    while (left > 0) {
        const ssize_t written = write(FFile, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) Fail(errno);
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    FBuffer.clear();
}

void TFileWriter::Close()
{
    Flush();
    std::string().swap(FBuffer);
    const int file = FFile;
    FFile = -1;
    if (close(file) != 0) Fail(errno);
}

void TFileWriter::Commit()
{
    if (FFile >= 0) Close();
    if (std::rename(FTemporary.c_str(), FTarget.c_str()) != 0) Fail(errno);
    FTemporaryExists = false;
}

void CommitAllOrNone(std::vector<std::unique_ptr<TFileWriter>>& Writers)
{
    std::size_t committed = 0;
    try {
        for (; committed < Writers.size(); ++committed) Writers[committed]->Commit();
    } catch (...) {
        for (std::size_t i = 0; i < committed; ++i) std::remove(Writers[i]->Target().c_str());
        throw;
    }
}

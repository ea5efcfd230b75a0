// Case-insensitive name lookup on a case-sensitive file system, and reads of regular files from their
// start with POSIX calls (a mapping for large reads).
// A folder listing is read only when the exact name is missing, so the usual open costs one stat.
#include "platform/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Lower-case twin of a code point for the letters the program's names use; others unchanged.
char32_t FoldCase(char32_t C)
{
    if (C >= U'A' && C <= U'Z') return C + 32;
    if (C >= 0x0410 && C <= 0x042F) return C + 0x20;  // А..Я
    if (C >= 0x0400 && C <= 0x040F) return C + 0x50;  // Ѐ..Џ, Ё among them
    const bool evenUpper = (C >= 0x0460 && C <= 0x0481) || (C >= 0x048A && C <= 0x04BF) || (C >= 0x04D0 && C <= 0x04FF);
    if (evenUpper && C % 2 == 0) return C + 1;
    if (C >= 0x04C1 && C <= 0x04CE && C % 2 == 1) return C + 1;
    if (C == 0x04C0) return 0x04CF;
    return C;
}

// Folded code points of a UTF-8 name. A byte that does not start a valid sequence stands for itself,
// shifted out of the code point range so that it never equals a letter.
std::u32string FoldedCodePoints(const std::string& Name)
{
    std::u32string result;
    result.reserve(Name.size());
    const auto* p = reinterpret_cast<const unsigned char*>(Name.data());
    const auto* end = p + Name.size();
    while (p < end) {
        const unsigned char lead = *p;
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && end - p >= length;
        for (int i = 1; valid && i < length; ++i) valid = (p[i] & 0xC0) == 0x80;
        if (!valid) {
            result.push_back(0x110000 + lead);
            ++p;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) c = (c << 6) | (p[i] & 0x3F);
        result.push_back(FoldCase(c));
        p += length;
    }
    return result;
}

bool Exists(const std::string& Name)
{
    struct stat info;
    return ::stat(Name.c_str(), &info) == 0;
}
}  // namespace

bool SameNameIgnoringCase(const std::string& A, const std::string& B)
{
    return A == B || FoldedCodePoints(A) == FoldedCodePoints(B);
}

std::string ResolveFileName(const std::string& Name)
{
    if (Name.empty() || Exists(Name)) return Name;
    const std::filesystem::path path(Name);
    const std::string wanted = path.filename().string();
    if (wanted.empty()) return Name;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");

    std::vector<std::string> matches;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string candidate = entry->path().filename().string();
        if (SameNameIgnoringCase(candidate, wanted)) matches.push_back(candidate);
    }
    if (matches.empty()) return Name;
    const std::string& chosen = *std::min_element(matches.begin(), matches.end());
    return path.has_parent_path() ? (path.parent_path() / chosen).string() : chosen;
}

TFileBytes::~TFileBytes() { Release(); }

TFileBytes::TFileBytes(TFileBytes&& Other) noexcept { *this = std::move(Other); }

TFileBytes& TFileBytes::operator=(TFileBytes&& Other) noexcept
{
    if (this != &Other) {
        Release();
        FMapping = std::exchange(Other.FMapping, nullptr);
        FSize = std::exchange(Other.FSize, 0);
        FBuffer = std::move(Other.FBuffer);
        Other.FBuffer.clear();
    }
    return *this;
}

void TFileBytes::Release()
{
    if (FMapping) ::munmap(FMapping, FSize);
    FMapping = nullptr;
    FSize = 0;
    FBuffer.clear();
}

namespace {
// Below this, copying the bytes costs less than setting up and tearing down a mapping.
constexpr std::uint64_t MinimumMappedSize = 1 << 20;

// Reads at most Size bytes from the start: a regular file that grows while it is read cannot grow the
// buffer.
int ReadUpTo(int File, std::size_t Size, std::string& Buffer)
{
    std::size_t filled = 0;
    Buffer.resize(Size);
    while (filled < Size) {
        const ssize_t count = ::pread(File, Buffer.data() + filled, Size - filled, static_cast<off_t>(filled));
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            Buffer.clear();
            return errno;
        }
        filled += static_cast<std::size_t>(count);
    }
    Buffer.resize(filled);
    return 0;
}

// Only regular files are data files: a device such as /dev/zero never ends, and a pipe or socket
// can keep the program waiting for bytes that never come.
int NotARegularFile(const struct stat& Info) { return S_ISREG(Info.st_mode) ? 0 : S_ISDIR(Info.st_mode) ? EISDIR : ENODEV; }
}  // namespace

TDataFile::~TDataFile()
{
    if (FDescriptor >= 0) ::close(FDescriptor);
}

void (*OnDataFileOpening)(const std::string& Name) = nullptr;
int (*DataFileReadHook)(const std::function<int()>& Read) = nullptr;

int TDataFile::Open(const std::string& Name)
{
    return DataFileReadHook ? DataFileReadHook([&] { return OpenWithoutHook(Name); }) : OpenWithoutHook(Name);
}

int TDataFile::ReadStart(std::uint64_t Length, TFileBytes& Contents) const
{
    return DataFileReadHook ? DataFileReadHook([&] { return ReadStartWithoutHook(Length, Contents); })
                            : ReadStartWithoutHook(Length, Contents);
}

int TDataFile::OpenWithoutHook(const std::string& Name)
{
    if (OnDataFileOpening) OnDataFileOpening(Name);
    const std::string resolved = ResolveFileName(Name);
    // Opened without waiting (a named pipe would otherwise hold the program at its open until a
    // writer came) and refused right after if it is not a regular file, before anything is read.
    const int descriptor = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) return errno;
    struct stat info;
    const int error = ::fstat(descriptor, &info) != 0 ? errno : NotARegularFile(info);
    if (error != 0) {
        ::close(descriptor);
        return error;
    }
    if (FDescriptor >= 0) ::close(FDescriptor);
    FDescriptor = descriptor;
    FSize = static_cast<std::uint64_t>(info.st_size);
    return 0;
}

int TDataFile::ReadStartWithoutHook(std::uint64_t Length, TFileBytes& Contents) const
{
    Contents.Release();
    const std::uint64_t size = std::min(Length, FSize);
    if (size > std::numeric_limits<std::size_t>::max()) return EFBIG;
    if (size < MinimumMappedSize) return ReadUpTo(FDescriptor, static_cast<std::size_t>(size), Contents.FBuffer);
    // Only the pages a reader looks at are read in: no MAP_POPULATE.
    void* mapping = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, FDescriptor, 0);
    if (mapping == MAP_FAILED) return errno;
    Contents.FMapping = mapping;
    Contents.FSize = static_cast<std::size_t>(size);
    return 0;
}

int ReadWholeFile(const std::string& Name, TFileBytes& Contents)
{
    Contents = TFileBytes();
    TDataFile file;
    const int error = file.Open(Name);
    return error != 0 ? error : file.ReadStart(file.Size(), Contents);
}

std::string OpenErrorMessage(int Error)
{
    switch (Error) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENODEV:  // not a regular file: a device, a named pipe, a socket
    case EROFS:
        return "File access denied";
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    default:
        return "I/O error " + std::to_string(Error);
    }
}

std::string RunningProgramPath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

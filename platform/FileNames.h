// File names and whole-file reads for the program's data files (models and bitmaps).
//
// Names are UTF-8 on Linux. The program's names were written for a file system that ignores case, so
// when the exact name is missing, a file in the same folder whose name equals it ignoring case is used:
// ASCII letters and the Cyrillic letters (А-Я, Ё and the other letters of U+0400-U+042F) fold to
// lower case. Only the last part of the path is looked up this way; the folders must match exactly.
// When several files match, the first in byte order of their names is used, so the choice is stable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The name to open for Name: Name itself when such a file exists or nothing matches it, otherwise
// the matching file's path.
std::string ResolveFileName(const std::string& Name);

// The two names are equal ignoring the case of ASCII and Cyrillic letters (UTF-8).
bool SameNameIgnoringCase(const std::string& A, const std::string& B);

// Bytes of a file, held while the object lives. From 1 MB on they are mapped read-only (no copy, no
// zero-filled buffer: for a model of 50 MB that is most of the reading time), and a page of the file
// is read in only when a reader looks at it; smaller reads are copied, no further than the size the
// file had when it was opened. A file cut shorter by another program while it is mapped would fault on
// access; the program's data files are not written while it runs.
class TFileBytes {
public:
    TFileBytes() = default;
    ~TFileBytes();
    TFileBytes(TFileBytes&& Other) noexcept;
    TFileBytes& operator=(TFileBytes&& Other) noexcept;
    TFileBytes(const TFileBytes&) = delete;
    TFileBytes& operator=(const TFileBytes&) = delete;

    std::string_view View() const { return FMapping ? std::string_view(static_cast<const char*>(FMapping), FSize) : FBuffer; }

private:
    friend class TDataFile;
    void Release();
    void* FMapping = nullptr;
    std::size_t FSize = 0;
    std::string FBuffer;
};

// A data file open for reading, read from its start as far as its reader asks: a reader that needs
// only the first bytes of a huge file pays for those alone.
class TDataFile {
public:
    TDataFile() = default;
    ~TDataFile();
    TDataFile(const TDataFile&) = delete;
    TDataFile& operator=(const TDataFile&) = delete;

    // Opens the file named Name (resolved as above, links followed). Returns 0, or the errno of the
    // failure. Only regular files are opened: a folder gives EISDIR, anything else (a device, a named
    // pipe, a socket) ENODEV, without waiting and without reading from it.
    int Open(const std::string& Name);
    // Its size when it was opened.
    std::uint64_t Size() const { return FSize; }
    // Reads its first Length bytes, or all of it when it is shorter, into Contents. Returns 0, or the
    // errno of the failure; Contents is then empty. Raises std::bad_alloc when a buffer for a copy
    // cannot be allocated.
    int ReadStart(std::uint64_t Length, TFileBytes& Contents) const;

private:
    int OpenWithoutHook(const std::string& Name);
    int ReadStartWithoutHook(std::uint64_t Length, TFileBytes& Contents) const;
    int FDescriptor = -1;
    std::uint64_t FSize = 0;
};

// Runs as each data file is about to be opened, with the name asked for; none by default. Tests watch
// the program's reads with it, and make one fail by throwing.
extern void (*OnDataFileOpening)(const std::string& Name);

// Runs in place of each TDataFile::Open and TDataFile::ReadStart, none by default: it is handed the
// call's own work (Read), runs it and returns what it returned. Benchmarks time the reads with it.
extern int (*DataFileReadHook)(const std::function<int()>& Read);

// Opens the file named Name as TDataFile::Open does and reads all of it into Contents. Returns 0, or
// the errno of the failure; Contents is then empty.
int ReadWholeFile(const std::string& Name, TFileBytes& Contents);

// The message of the runtime's input/output error for a file that cannot be opened, from the errno
// of the failure: "File not found", "File access denied", ...
std::string OpenErrorMessage(int Error);

// The path of the running program's own file, or "" where the system does not say.
std::string RunningProgramPath();

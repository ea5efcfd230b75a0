// File names and whole-file reads for the program's data files (models and bitmaps).
//
// Names are UTF-8 on Linux. The program's names were written for a file system that ignores case, so
// when the exact name is missing, a file in the same folder whose name equals it ignoring case is used:
// ASCII letters and the Cyrillic letters (А-Я, Ё and the other letters of U+0400-U+042F) fold to
// lower case. Only the last part of the path is looked up this way; the folders must match exactly.
// When several files match, the first in byte order of their names is used, so the choice is stable.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The name to open for Name: Name itself when such a file exists or nothing matches it, otherwise
// the matching file's path.
std::string ResolveFileName(const std::string& Name);

// The two names are equal ignoring the case of ASCII and Cyrillic letters (UTF-8).
bool SameNameIgnoringCase(const std::string& A, const std::string& B);

// The bytes of a whole file, held while the object lives. A file of 1 MB or more is mapped read-only
// in one go (no copy, no zero-filled buffer: for a model of 50 MB that is most of the reading time);
// smaller files are read, no further than the size the file had when it was opened. A file cut
// shorter by another program while it is mapped would fault on access; the program's data files are
// not written while it runs.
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
    friend int ReadWholeFile(const std::string& Name, TFileBytes& Contents);
    void Release();
    void* FMapping = nullptr;
    std::size_t FSize = 0;
    std::string FBuffer;
};

// Reads the whole file named Name (resolved as above, links followed) into Contents. Returns 0, or the
// errno of the failure; Contents is then empty. Only regular files are read: a folder gives EISDIR,
// anything else (a device, a named pipe, a socket) ENODEV, without waiting and without reading from it.
// Raises std::bad_alloc when the buffer for a small file cannot be allocated.
int ReadWholeFile(const std::string& Name, TFileBytes& Contents);

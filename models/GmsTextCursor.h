// The text of a ".gms" file, held in memory whole and walked with a cursor.
//
// Two kinds of read: a text line (up to LF; a CR is never part of the text), and a row of numbers
// (each after any run of bytes 0..32, blank lines included; after the last one the rest of its line
// is skipped). At the end of the file a number reads as 0 and a line as empty. Numbers use "." as
// decimal point whatever the locale; reals are rounded once, exactly, to 32-bit floats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileNames.h"

// The bounds of a model file, chosen from what real models need; the program holds no model beyond
// them.
// - MaxGmsCount: the most vertices, faces, texture vertices or texture faces a section may have. A
//   larger count raises "Out of memory" before anything is allocated, so a small file cannot make the
//   program allocate more than a few hundred megabytes for one frame.
// - MaxGmsLineLength: the most bytes a line may have before its line end (LF or CR LF). The longest
//   line a model needs is a row of three reals: the exact value of a float written out in full,
//   without an exponent, takes at most 152 characters (-0.000...01401298... has 149 digits after the
//   point), so three of them and two blanks take 458; the bound leaves room for a comment after them.
//   A longer line raises "Invalid numeric input" when the reader comes to it.
// - MaxGmsFileSize: the most bytes a model file may have. The largest model the counts allow, one
//   frame of MaxGmsCount vertices and faces and a texture section of MaxGmsCount texture vertices and
//   faces, takes at most 1007 MB with every number in its shortest exact form (15 characters a real,
//   7 an index), as walkthrough-model writes it. A larger file raises "Out of memory" before any of it
//   is read.
constexpr std::int32_t MaxGmsCount = std::int32_t(1) << 22;
constexpr std::size_t MaxGmsLineLength = 4096;
constexpr std::uint64_t MaxGmsFileSize = std::uint64_t(1) << 30;

class TGmsTextCursor {
public:
    // Reads the whole file; raises EInOutError ("File not found", "File access denied", ...), or
    // EOutOfMemory "Out of memory" for a file larger than MaxGmsFileSize.
    explicit TGmsTextCursor(const std::string& FileName);
    // The cursor points into FBytes, whose bytes may live inside the object: a copy or a move would
    // leave it pointing into the old one.
    TGmsTextCursor(const TGmsTextCursor&) = delete;
    TGmsTextCursor& operator=(const TGmsTextCursor&) = delete;
    TGmsTextCursor(TGmsTextCursor&&) = delete;
    TGmsTextCursor& operator=(TGmsTextCursor&&) = delete;

    bool Eof() const { return FPosition == FEnd; }
    void ReadLine(std::string& Line);
    // One row of Count integers (32-bit, optional sign) or reals. A token that is not such a number
    // raises EInOutError "Invalid numeric input".
    void ReadIntegers(std::int32_t* Values, int Count);
    void ReadReals(float* Values, int Count);

    const std::string& FileName() const { return FFileName; }
    // "<file>:<line>" of the last number read, for error reports.
    std::string Where() const;

private:
    // The line that starts at Start becomes the cursor's.
    void StartLine(const char* Start);
    // Where the cursor's line ends, looking from P on: its LF, or the end of the file. The cursor never
    // looks further than FLineLimit; a line longer than MaxGmsLineLength raises "Invalid numeric input".
    const char* LineEndFrom(const char* P) const;
    // Moves the cursor past End, a line's end, to the start of the next line.
    void PassLineEnd(const char* End);
    // Skips the bytes 0..32 before a number; false at the end of the file.
    bool SkipToNumber();
    void SkipRestOfLine();
    [[noreturn]] void InvalidNumber() const;

    std::string FFileName;
    TFileBytes FBytes;
    const char* FPosition = nullptr;
    const char* FEnd = nullptr;
    const char* FLineStart = nullptr;
    const char* FLineLimit = nullptr; // MaxGmsLineLength bytes, a CR and the LF past FLineStart, or FEnd
    std::int64_t FLine = 1;       // line of the cursor
    std::int64_t FNumberLine = 1; // line of the last number read
};

// The number at P, up to the next byte 0..32 or End: returns where it ends, or nullptr when that
// token is not an integer that fits 32 bits (a real, for the second).
const char* ScanGmsInteger(const char* P, const char* End, std::int32_t& Value);
const char* ScanGmsReal(const char* P, const char* End, float& Value);
// The same for a whole token.
bool ParseIntegerToken(std::string_view Token, std::int32_t& Value);
bool ParseRealToken(std::string_view Token, float& Value);

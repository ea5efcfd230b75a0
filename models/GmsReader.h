// The text of a ".gms" file, held in memory whole and walked with a cursor.
//
// Two kinds of read: a text line (up to LF; a CR is never part of the text), and a row of numbers
// (each after any run of bytes 0..32, blank lines included; after the last one the rest of its line
// is skipped). At the end of the file a number reads as 0 and a line as empty. Numbers use "." as
// decimal point whatever the locale; reals are rounded once, exactly, to 32-bit floats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileNames.h"

class TGmsReader {
public:
    // Reads the whole file; raises EInOutError ("File not found", "File access denied", ...).
    explicit TGmsReader(const std::string& FileName);
    // The cursor points into FBytes, whose bytes may live inside the object: a copy or a move would
    // leave it pointing into the old one.
    TGmsReader(const TGmsReader&) = delete;
    TGmsReader& operator=(const TGmsReader&) = delete;
    TGmsReader(TGmsReader&&) = delete;
    TGmsReader& operator=(TGmsReader&&) = delete;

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
    // Skips the bytes 0..32 before a number; false at the end of the file.
    bool SkipToNumber();
    void SkipRestOfLine();
    [[noreturn]] void InvalidNumber() const;

    std::string FFileName;
    TFileBytes FBytes;
    const char* FPosition = nullptr;
    const char* FEnd = nullptr;
    std::int64_t FLine = 1;       // line of the cursor
    std::int64_t FNumberLine = 1; // line of the last number read
};

// The message of the runtime's input/output error for a file that cannot be opened, from the errno
// of the failure: "File not found", "File access denied", ...
std::string OpenErrorMessage(int Error);

// The number at P, up to the next byte 0..32 or End: returns where it ends, or nullptr when that
// token is not an integer that fits 32 bits (a real, for the second).
const char* ScanGmsInteger(const char* P, const char* End, std::int32_t& Value);
const char* ScanGmsReal(const char* P, const char* End, float& Value);
// The same for a whole token.
bool ParseGmsInteger(std::string_view Token, std::int32_t& Value);
bool ParseGmsReal(std::string_view Token, float& Value);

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

class TGmsReader {
public:
    // Reads the whole file; raises EInOutError ("File not found", "File access denied", ...).
    explicit TGmsReader(const std::string& FileName);
    // For tests and benchmarks: reads Text as if it were the file FileName.
    TGmsReader(std::string FileName, std::string Text);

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
    std::string_view NextToken();
    void SkipRestOfLine();
    [[noreturn]] void InvalidNumber() const;

    std::string FFileName;
    std::string FText;
    const char* FPosition = nullptr;
    const char* FEnd = nullptr;
    std::int64_t FLine = 1;       // line of the cursor
    std::int64_t FNumberLine = 1; // line of the last number read
};

// Token grammar, exposed for tests: an integer that fits 32 bits, and a real as described above.
bool ParseGmsInteger(std::string_view Token, std::int32_t& Value);
bool ParseGmsReal(std::string_view Token, float& Value);

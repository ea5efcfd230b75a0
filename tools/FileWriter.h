// A text file written whole or not at all: the text goes to a temporary file beside the target, which
// replaces the target only when everything has been written. A writer dropped before Commit (an
// error on the way) removes its temporary, so no half-written model is ever left under the target's
// name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TFileWriter {
public:
    // Text is handed to the file in pieces of about this size, so a model of a million triangles never
    // needs its whole text in memory.
    static constexpr std::size_t FlushSize = std::size_t(1) << 20;

    // Creates the temporary; raises EModelRefused naming the target when it cannot.
    explicit TFileWriter(std::string Target);
    ~TFileWriter();
    TFileWriter(const TFileWriter&) = delete;
    TFileWriter& operator=(const TFileWriter&) = delete;

    void Append(std::string_view Text);
    void Append(char C);
    // Integers in decimal; floats in the shortest form that reads back as the same float.
    void Append(std::int64_t Value);
    void Append(float Value);

    // Writes what is left, closes the temporary and renames it to the target.
    void Commit();

private:
    void FlushWhenFull()
    {
        if (FBuffer.size() >= FlushSize) Flush();
    }
    void Flush();
    [[noreturn]] void Fail(int Error) const;

    std::string FTarget;
    std::string FTemporary;
    int FFile = -1;
    std::string FBuffer;
};

// What the fuzzers share: one offscreen OpenGL context for the whole run, input bytes as a file name,
// and no message boxes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Makes the context current on first use (SDL's offscreen driver, Mesa); later calls do nothing.
void EnsureFuzzContext();

// The input as a readable file; the name stays valid until the object is destroyed.
class FuzzInputFile {
public:
    FuzzInputFile(const std::uint8_t* Data, std::size_t Size);
    ~FuzzInputFile();
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;
    const std::string& Name() const { return FName; }

private:
    int FDescriptor = -1;
    std::string FName;
};

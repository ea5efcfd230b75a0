// Files for the tests, benchmarks and fuzzers, without OpenGL or a window system: a temporary folder
// of their own and the whole of a file read back.
#pragma once

#include <filesystem>
#include <string>

// A fresh folder "Name-XXXXXX" (six random characters) under Parent, the system's temporary folder
// unless said, which is made if missing. Removed with everything in it at the end unless it is kept.
class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& Parent = std::filesystem::temp_directory_path(),
                        const std::string& Name = "walkthrough");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes Bytes to the file Name in the folder and returns its path.
    std::string Write(const std::string& Name, const std::string& Bytes) const;
    // Makes Name a symbolic link to Target and returns its path.
    std::string Link(const std::string& Name, const std::string& Target) const;
    std::string Path(const std::string& Name) const { return (FPath / Name).string(); }
    const std::filesystem::path& Folder() const { return FPath; }
    // Leaves the folder and its files in place at the end, for a look at what was written.
    void Keep() { FKept = true; }

private:
    std::filesystem::path FPath;
    bool FKept = false;
};

// The file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& Path);

/*
 * Keeps test files in a uniquely named folder that lasts as long as its TempFolder object, and
 * reads files back in binary so that bytes stay unchanged.
 */
#include "tests/support/TestFiles.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempFolder::TempFolder(const std::filesystem::path& Parent, const std::string& Name)
{
    std::filesystem::create_directories(Parent);
    std::string pattern = (Parent / (Name + "-XXXXXX")).string();
    // mkdtemp writes the chosen characters over the X's, so the path is taken from pattern after
    // the call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder in " + Parent.string());
    FPath = pattern;
}

TempFolder::~TempFolder()
{
    if (FKept) return;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
}

std::string TempFolder::Write(const std::string& Name, const std::string& Bytes) const
{
    const std::string path = Path(Name);
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << Bytes;
    return path;
}

std::string TempFolder::Link(const std::string& Name, const std::string& Target) const
{
    std::filesystem::create_symlink(Target, FPath / Name);
    return Path(Name);
}

std::string ReadWholeFile(const std::filesystem::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

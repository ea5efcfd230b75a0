// walkthrough-model runs where there is no display and no OpenGL: neither the shared libraries its binary
// names (the DT_NEEDED entries of its dynamic section, read here from the ELF file itself) nor those
// the dynamic loader loads for it through them (as ldd lists them) include a window system or an
// OpenGL library.
#include <elf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestFiles.h"

namespace {
// The names of the window systems' and OpenGL's libraries begin so.
const char* const windowSystemOrOpenGL[] = {"libSDL", "libX", "libxcb", "libwayland", "libdecor", "libGL.",
                                            "libGLX", "libGLU", "libOpenGL", "libEGL", "libGLdispatch", "libgbm"};

bool IsWindowSystemOrOpenGL(const std::string& Library)
{
    return std::any_of(std::begin(windowSystemOrOpenGL), std::end(windowSystemOrOpenGL),
                       [&](const char* Prefix) { return Library.rfind(Prefix, 0) == 0; });
}

// The Count-th record of type T from Offset on, or false when the file is too short for it.
template <class T>
bool Record(const std::string& Bytes, std::uint64_t Offset, std::uint64_t Count, T& Value)
{
    const std::uint64_t at = Offset + Count * sizeof(T);
    if (Offset > Bytes.size() || at < Offset || at + sizeof(T) > Bytes.size()) return false;
    std::memcpy(&Value, Bytes.data() + at, sizeof(T));
    return true;
}

// The names in the dynamic section's DT_NEEDED entries of a 64-bit ELF file, in order.
std::vector<std::string> NeededLibraries(const std::string& Path)
{
    const std::string bytes = ReadWholeFile(Path);
    Elf64_Ehdr header{};
    if (!Record(bytes, 0, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64) {
        ADD_FAILURE() << Path << " is not a 64-bit ELF file";
        return {};
    }
    std::vector<std::string> needed;
    for (std::uint64_t s = 0; s < header.e_shnum; ++s) {
        Elf64_Shdr dynamic{}, strings{};
        if (!Record(bytes, header.e_shoff, s, dynamic)) break;
        if (dynamic.sh_type != SHT_DYNAMIC) continue;
        if (!Record(bytes, header.e_shoff, dynamic.sh_link, strings)) break;
        Elf64_Dyn entry{};
        for (std::uint64_t e = 0; e < dynamic.sh_size / sizeof entry && Record(bytes, dynamic.sh_offset, e, entry); ++e) {
            if (entry.d_tag == DT_NULL) break;
            if (entry.d_tag != DT_NEEDED) continue;
            const std::uint64_t name = strings.sh_offset + entry.d_un.d_val;
            if (name >= bytes.size()) break;
            needed.emplace_back(bytes.c_str() + name);
        }
    }
    return needed;
}
}  // namespace

TEST(ConverterBinary, NamesNoWindowSystemAndNoOpenGLLibrary)
{
    const std::vector<std::string> needed = NeededLibraries(WALKTHROUGH_MODEL_TOOL);
    // The C library shows that the section was found and read.
    ASSERT_NE(std::find(needed.begin(), needed.end(), "libc.so.6"), needed.end()) << testing::PrintToString(needed);
    for (const std::string& library : needed)
        EXPECT_FALSE(IsWindowSystemOrOpenGL(library)) << library << " is named by " << WALKTHROUGH_MODEL_TOOL;
}

namespace {
// The file names of the shared libraries ldd lists for Program, one a line: "libm.so.6 => /lib/...
// (0x...)", or the loader's path. The test fails when ldd does.
std::vector<std::string> LoadedLibraries(const std::string& Program)
{
    const std::string command = std::string(WALKTHROUGH_LDD) + " '" + Program + "'";
    FILE* ldd = popen(command.c_str(), "r");
    if (!ldd) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string listing;
    char bytes[4096];
    for (std::size_t n; (n = std::fread(bytes, 1, sizeof bytes, ldd)) > 0;) listing.append(bytes, n);
    EXPECT_EQ(pclose(ldd), 0) << command << " failed:\n" << listing;
    std::vector<std::string> libraries;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name;
        if (!(words >> name)) continue;
        libraries.push_back(name.substr(name.rfind('/') + 1));
    }
    return libraries;
}
}  // namespace

TEST(ConverterBinary, LoadsNoWindowSystemAndNoOpenGLLibrary)
{
    const std::vector<std::string> loaded = LoadedLibraries(WALKTHROUGH_MODEL_TOOL);
    // The C library shows that ldd's list was read.
    ASSERT_NE(std::find(loaded.begin(), loaded.end(), "libc.so.6"), loaded.end()) << testing::PrintToString(loaded);
    for (const std::string& library : loaded)
        EXPECT_FALSE(IsWindowSystemOrOpenGL(library)) << library << " is loaded for " << WALKTHROUGH_MODEL_TOOL;
}

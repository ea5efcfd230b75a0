// walkthrough-model runs where there is no display and no OpenGL: the shared libraries its binary
// names (the DT_NEEDED entries of its dynamic section, read here from the ELF file itself) include no
// window system and no OpenGL library.
#include <elf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestFiles.h"

namespace {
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
    const char* const windowSystemOrOpenGL[] = {"libSDL", "libX", "libxcb", "libwayland", "libdecor", "libGL.",
                                                "libGLX", "libGLU", "libOpenGL", "libEGL", "libGLdispatch", "libgbm"};
    for (const std::string& library : needed)
        for (const char* prefix : windowSystemOrOpenGL)
            EXPECT_NE(library.rfind(prefix, 0), 0u) << library << " is named by " << WALKTHROUGH_MODEL_TOOL;
}

namespace {
std::vector<std::string> Split(const std::string& Text, char Separator)
{
    std::vector<std::string> parts;
    for (std::size_t start = 0, end; start <= Text.size(); start = end + 1) {
        end = std::min(Text.find(Separator, start), Text.size());
        parts.push_back(Text.substr(start, end - start));
    }
    return parts;
}
}  // namespace

TEST(ConverterBuild, LinksNeitherTheWindowedLayersNorSDLX11OrOpenGL)
{
    const std::vector<std::string> links = Split(WALKTHROUGH_MODEL_TOOL_LINKS, ',');
    // The ".gms" library shows that the links were followed past the tool's own library.
    ASSERT_NE(std::find(links.begin(), links.end(), "walkthrough_gms"), links.end()) << WALKTHROUGH_MODEL_TOOL_LINKS;
    const char* const windowedLayers[] = {"walkthrough_platform", "walkthrough_models", "walkthrough_scene",
                                          "walkthrough_interaction", "walkthrough_app"};
    const char* const windowSystemOrOpenGL[] = {"SDL2", "X11", "OpenGL", "libGL", "GLU", "EGL"};
    for (const std::string& link : links) {
        for (const char* layer : windowedLayers) EXPECT_NE(link, layer) << "walkthrough-model links " << link;
        for (const char* name : windowSystemOrOpenGL)
            EXPECT_EQ(link.find(name), std::string::npos) << "walkthrough-model links " << link;
    }
}

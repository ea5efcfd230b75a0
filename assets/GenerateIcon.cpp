// Writes the program's icon: "walkthrough_icon <file>.svg" the scalable picture,
// "walkthrough_icon <file>.png <size>" one square PNG of that many pixels.
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "assets/Bitmap.h"
#include "assets/Icon.h"
#include "assets/Png.h"

namespace {

constexpr int LargestSize = 1024;

// The whole argument must be the number.
int ParseSize(std::string_view Text)
{
    int Size = 0;
    // from_chars stops at the first character it cannot use, so End must reach the end of the
    // text: "64px" stops at the p and gives 0. Empty and overflowing text give 0 too, which main
    // refuses as below 1.
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Size);
    return (Error == std::errc() && End == Text.data() + Text.size()) ? Size : 0;
}

bool EndsWith(std::string_view Text, std::string_view End)
{
    return Text.size() >= End.size() && Text.substr(Text.size() - End.size()) == End;
}

int Usage(const char* Program)
{
    std::fprintf(stderr, "usage: %s <file>.svg | %s <file>.png <size 1..%d>\n", Program, Program, LargestSize);
    return 2;
}

}  // namespace

// The number of arguments and the suffix must agree: .svg takes no size, .png needs one, and other
// combinations fall through to the usage text with status 2.
int main(int argc, char** argv)
{
    if (argc < 2) return Usage(argv[0]);
    const std::string Path = argv[1];
    try {
        if (argc == 2 && EndsWith(Path, ".svg")) {
            const std::string Svg = FormatSvg(DrawIcon());
            WriteFileBytes(Path, std::vector<std::uint8_t>(Svg.begin(), Svg.end()));
            return 0;
        }
        if (argc == 3 && EndsWith(Path, ".png")) {
            const int Size = ParseSize(argv[2]);
            // Tested before the file is opened, so a refused size leaves an existing picture
            // untouched.
            if (Size < 1 || Size > LargestSize) return Usage(argv[0]);
            WriteFileBytes(Path, EncodePng(RasterizeIcon(DrawIcon(), Size)));
            return 0;
        }
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "walkthrough_icon: %s\n", Error.what());
        return 1;
    }
    return Usage(argv[0]);
}

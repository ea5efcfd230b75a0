// Compares two pictures of the same size pixel by pixel, for the browser tests: prints
// "<differing pixels> <all pixels>" on one line, where a pixel differs when any of its red, green
// and blue levels differ by more than the threshold (alpha is not looked at: both the window and the
// canvas are opaque). With --mask it also writes a PNG that is white where the pixels differ, to look
// at when a comparison fails.
//
//   picture_difference A.png B.png [--threshold LEVELS] [--mask MASK.png]
//
// Exit status: 0 compared, 1 the pictures cannot be read or differ in size, 2 a wrong command line.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

namespace {
constexpr int Channels = 3;

struct TPicture {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Rgb;
};

struct TOptions {
    std::string First;
    std::string Second;
    int Threshold = 0;
    std::string Mask;
};

bool ReadPicture(const std::string& Path, TPicture& Picture)
{
    int channelsInFile = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels(
        stbi_load(Path.c_str(), &Picture.Width, &Picture.Height, &channelsInFile, Channels), stbi_image_free);
    if (!pixels) {
        std::fprintf(stderr, "picture_difference: %s: %s\n", Path.c_str(), stbi_failure_reason());
        return false;
    }
    const auto* begin = pixels.get();
    Picture.Rgb.assign(begin, begin + static_cast<std::size_t>(Picture.Width) * Picture.Height * Channels);
    return true;
}

bool PixelDiffers(const unsigned char* A, const unsigned char* B, int Threshold)
{
    for (int channel = 0; channel < Channels; ++channel)
        if (std::abs(A[channel] - B[channel]) > Threshold) return true;
    return false;
}

// One byte per pixel: 255 where the pictures differ.
std::vector<unsigned char> DifferenceMask(const TPicture& A, const TPicture& B, int Threshold)
{
    std::vector<unsigned char> mask(static_cast<std::size_t>(A.Width) * A.Height);
    for (std::size_t pixel = 0; pixel < mask.size(); ++pixel)
        mask[pixel] = PixelDiffers(&A.Rgb[pixel * Channels], &B.Rgb[pixel * Channels], Threshold) ? 255 : 0;
    return mask;
}

bool ReadOptions(int argc, char** argv, TOptions& Options)
{
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--threshold" && i + 1 < argc) {
            char* end = nullptr;
            const long levels = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || levels < 0 || levels > 255) return false;
            Options.Threshold = static_cast<int>(levels);
        } else if (word == "--mask" && i + 1 < argc) {
            Options.Mask = argv[++i];
        } else {
            files.push_back(word);
        }
    }
    if (files.size() != 2) return false;
    Options.First = files[0];
    Options.Second = files[1];
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    TOptions options;
    if (!ReadOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: picture_difference A.png B.png [--threshold LEVELS] [--mask MASK.png]\n");
        return 2;
    }
    TPicture first, second;
    if (!ReadPicture(options.First, first) || !ReadPicture(options.Second, second)) return 1;
    if (first.Width != second.Width || first.Height != second.Height) {
        std::fprintf(stderr, "picture_difference: %s is %d x %d, %s is %d x %d\n", options.First.c_str(), first.Width,
                     first.Height, options.Second.c_str(), second.Width, second.Height);
        return 1;
    }
    const std::vector<unsigned char> mask = DifferenceMask(first, second, options.Threshold);
    std::size_t differing = 0;
    for (const unsigned char pixel : mask) differing += pixel != 0;
    if (!options.Mask.empty() &&
        !stbi_write_png(options.Mask.c_str(), first.Width, first.Height, 1, mask.data(), first.Width)) {
        std::fprintf(stderr, "picture_difference: cannot write %s\n", options.Mask.c_str());
        return 1;
    }
    std::printf("%zu %zu\n", differing, mask.size());
    return 0;
}

/*
 * Supplies the scene's bitmaps as single-colour files and reads back the texture that GL currently
 * has bound. One table of names, sizes and colours drives both halves: SceneFolder writes its
 * files from it, and ImageInForce looks a texture's size up in it to get back to the file name.
 * The read-back functions need a current GL context.
 */
#include "tests/scene/SceneFixture.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include <GL/gl.h>

#include "assets/Bitmap.h"

const std::vector<FixtureImage>& SceneImages()
{
    // No two entries share a size, and ImageInForce depends on that: a new entry needs a size not
    // yet taken.
    static const std::vector<FixtureImage> images = {
        {"Копия Ступенька2.bmp", 4, 2, 200, 60, 60},      {"ступен2.bmp", 8, 2, 60, 200, 60},
        {"Дверь.bmp", 2, 8, 120, 70, 20},                 {"Безымянный2.bmp", 4, 4, 230, 200, 60},
        {"дверь6.bmp", 16, 4, 90, 90, 200},               {"Копия Дверь6.bmp", 8, 8, 200, 90, 200},
        {"post-51-11520725011.bmp", 16, 16, 120, 160, 90}, {"123321.bmp", 4, 16, 160, 160, 160},
        {"casual02_m_251.bmp", 2, 2, 230, 30, 30},
    };
    return images;
}

const FixtureImage& SceneImage(std::string_view Name)
{
    for (const auto& image : SceneImages())
        if (image.Name == Name) return image;
    throw std::logic_error("no fixture image " + std::string(Name));
}

void WriteBitmap(const std::filesystem::path& Path, int Width, int Height, unsigned char R, unsigned char G,
                 unsigned char B)
{
    TRgbImage image(Width, Height);
    std::fill(image.Pixels.begin(), image.Pixels.end(), Rgb(R, G, B));
    const std::vector<std::uint8_t> file = EncodeBmp24(image);
    std::ofstream out(Path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

SceneFolder::SceneFolder(const std::vector<std::string>& Missing) : FPrevious(std::filesystem::current_path())
{
    for (const auto& image : SceneImages())
        if (std::find(Missing.begin(), Missing.end(), image.Name) == Missing.end())
            WriteBitmap(Path() / image.Name, image.Width, image.Height, image.R, image.G, image.B);
    std::filesystem::current_path(Path());
}

SceneFolder::~SceneFolder()
{
    // Left before the folder goes, which removes it.
    std::filesystem::current_path(FPrevious);
}

ImageSize CurrentImageSize()
{
    ImageSize size;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.Width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.Height);
    return size;
}

std::vector<unsigned char> CurrentImageTexels()
{
    const ImageSize size = CurrentImageSize();
    std::vector<unsigned char> texels(size_t(size.Width) * size_t(size.Height) * 3);
    // By default GL pads rows to multiples of 4 bytes. A row 2 texels wide has 6 bytes and would
    // take 8, running past the end of the unpadded buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// An 8 by 2 texture yields "ступен2.bmp"; with no image specified the result is "0 x 0".
std::string ImageInForce()
{
    const ImageSize size = CurrentImageSize();
    for (const auto& image : SceneImages())
        if (image.Width == size.Width && image.Height == size.Height) return image.Name;
    return std::to_string(size.Width) + " x " + std::to_string(size.Height);
}

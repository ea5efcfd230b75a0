// The browser's bitmap decoder (stb_image) beside the desktop's (SDL's), natively: after the same
// header checks, the same pixels for every kind of bitmap both read, and the same errors for files
// that neither reads. stb reads no run-length codes: those files are refused in the browser.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "platform/web/StbBitmap.h"
#include "tests/models/Fixtures.h"

namespace {
// Colours are written 0xRRGGBB, while the files store blue first.
constexpr std::uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF, Black = 0;

// Nearly every channel value is different, so swapped channels or shifted pixels show. Five pixels
// of 3 bytes make 15, so each 24-bit row also needs a padding byte.
const Picture Colours = {
    {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0},
    {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F},
    {Red, Green, Blue, White, 0x123456},
};
// Eight colours, few enough for a 4-bit palette, with neighbours that repeat so that run-length
// coding finds runs.
const Picture Primaries = {
    {Red, Green, Blue, White, Black, Red},
    {0xFFFF00, 0x00FFFF, 0xFF00FF, Blue, Blue, White},
    {Black, White, Red, Red, Green, Green},
};
// Ten pixels at one bit each end in the middle of a second byte, which tests the unused bits as
// well as the padding.
const Picture TwoColours = {
    {White, Black, Black, White, White, Black, White, White, White, Black},
    {Black, White, Black, Black, White, White, White, Black, Black, White},
};

// 16 bits a pixel without bit fields: 5 bits each for red, green and blue.
std::string Bmp555(const Picture& Rows)
{
    std::string data;
    // Rows are stored bottom first. Padding can go by the length of all the data, because each
    // earlier row already ended on a multiple of four: five pixels take 10 bytes and get 2 more.
    for (auto row = Rows.rbegin(); row != Rows.rend(); ++row) {
        for (std::uint32_t rgb : *row) {
            // The top five bits of each channel are kept: 0x102030 gives 2, 4 and 6, packed as
            // 0x0886 and stored as 86 08.
            const unsigned pixel = ((rgb >> 19) & 31) << 10 | ((rgb >> 11) & 31) << 5 | ((rgb >> 3) & 31);
            data += static_cast<char>(pixel & 0xFF);
            data += static_cast<char>(pixel >> 8);
        }
        while (data.size() % 4) data += '\0';
    }
    return BmpHeaders(static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()), 16, 0, 0, "", data);
}

// Every level of each channel, 64 pixels of 5-6-5 bit fields: red and blue repeat after 32.
std::string EveryLevel565()
{
    std::string data, masks;
    for (unsigned level = 0; level < 64; ++level) {
        // Blue runs against red, so swapping the two would show. Level 40 gives red 8, green 40
        // and blue 23. The 64 pixels fill 128 bytes, so the row needs no padding.
        const unsigned pixel = (level & 31) << 11 | level << 5 | (31 - (level & 31));
        data += static_cast<char>(pixel & 0xFF);
        data += static_cast<char>(pixel >> 8);
    }
    // The masks stand between the header and the pixels in the order red, green, blue, low byte
    // first: 0xF800 becomes 00 F8 00 00.
    for (std::uint32_t mask : {0xF800u, 0x07E0u, 0x001Fu})
        for (int byte = 0; byte < 4; ++byte) masks += static_cast<char>((mask >> (8 * byte)) & 0xFF);
    return BmpHeaders(64, 1, 16, 3, 0, masks, data);
}

// A 2 x 1 8-bit image whose header counts two colours and whose second pixel names the third.
std::string IndexBeyondThePalette()
{
    // The length is given because the text would otherwise end at its first zero byte. The entries
    // are red, green and blue, and the pixel data starts after all three although the header
    // counts two.
    const std::string palette("\0\0\xFF\0\0\xFF\0\0\xFF\0\0\0", 12);
    return BmpHeaders(2, 1, 8, 0, 2, palette, std::string("\x00\x02\x00\x00", 4));
}

// What a decoder makes of the bytes: the image, or the message of its error.
struct Outcome {
    // Empty when decoding failed; on success the message stays empty instead.
    std::optional<TBitmapRGB> Image;
    std::string Error;
};

// Only the platform's own exceptions become an outcome. Another type passes through and fails the
// test. The message is kept but not the type.
template <class Decoder>
Outcome Decode(Decoder&& DecodeWith, const std::string& Bytes, TRowOrder Order)
{
    try {
        return {DecodeWith(Bytes, Order), {}};
    } catch (const Exception& e) {
        return {std::nullopt, e.what()};
    }
}

void ExpectSameOutcome(const std::string& Name, const std::string& Bytes)
{
    for (TRowOrder order : {TRowOrder::TopRowFirst, TRowOrder::BottomRowFirst}) {
        const Outcome sdl = Decode(DecodeBitmap, Bytes, order), stb = Decode(DecodeBitmapWithStb, Bytes, order);
        // Fatal, so past this line both decoders gave an image or both gave the same error, and
        // testing one image is enough before reading both.
        ASSERT_EQ(sdl.Error, stb.Error) << Name;
        if (!sdl.Image) continue;
        EXPECT_EQ(sdl.Image->Width, stb.Image->Width) << Name;
        EXPECT_EQ(sdl.Image->Height, stb.Image->Height) << Name;
        EXPECT_EQ(sdl.Image->Stride, stb.Image->Stride) << Name;
        const auto& a = sdl.Image->Pixels;
        const auto& b = stb.Image->Pixels;
        const auto difference = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        // The operands of the message are evaluated only when the check fails, so the end position
        // is not read when the pixels agree.
        EXPECT_TRUE(difference.first == a.end()) << Name << ": byte " << (difference.first - a.begin()) << " is "
                                                 << int(*difference.first) << " from SDL, " << int(*difference.second)
                                                 << " from stb";
    }
}
}  // namespace

TEST(BrowserBitmaps, EveryKindBothReadGivesTheSamePixels)
{
    // The damaged files are here too, because the comparison accepts equal pixels or equal errors.
    // At 70 bytes the 24-bit file has its 54 bytes of headers and one row of 16 bytes out of
    // three; at 54 it has no pixels.
    const struct { const char* Name; std::string Bytes; } cases[] = {
        {"24-bit", Bmp24(Colours)},
        {"24-bit top-down", Bmp24(Colours, true)},
        {"32-bit", Bmp32(Colours)},
        {"16-bit 5-6-5 bit fields", Bmp565(Primaries)},
        {"16-bit 5-6-5 bit fields, every level", EveryLevel565()},
        {"16-bit 5-5-5", Bmp555(Colours)},
        {"1-bit palette", BmpPalette(TwoColours, 1)},
        {"4-bit palette", BmpPalette(Primaries, 4)},
        {"8-bit palette", BmpPalette(Colours, 8)},
        {"palette index beyond the palette", IndexBeyondThePalette()},
        {"cut short", Bmp24(Colours).substr(0, 70)},
        {"headers only", Bmp24(Colours).substr(0, 54)},
        {"not a bitmap", std::string("PK\3\4 and so on, a zip file and not a picture at all")},
    };
    for (const auto& c : cases) ExpectSameOutcome(c.Name, c.Bytes);
}

TEST(BrowserBitmaps, TheGeneratedBitmapsGiveTheSamePixels)
{
    // The variable must be set to the folder of the generated bitmaps before the test runs.
    const std::filesystem::path folder = std::getenv("WALKTHROUGH_ASSETS");
    int bitmaps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".bmp") {
            ExpectSameOutcome(entry.path().filename().string(), ReadWholeFile(entry.path()));
            ++bitmaps;
        }
    // Without the count, an empty or wrong folder would pass with nothing compared.
    EXPECT_EQ(bitmaps, 9);
}

TEST(BrowserBitmaps, RunLengthEncodedFilesAreRefusedInTheBrowser)
{
    for (int bits : {4, 8}) {
        const std::string rle = BmpRle(Primaries, bits);
        // The desktop decoder accepts the file, which shows that the refusal below is due to the
        // coding and not to a malformed fixture.
        EXPECT_NO_THROW(DecodeBitmap(rle, TRowOrder::TopRowFirst)) << bits;
        try {
            DecodeBitmapWithStb(rle, TRowOrder::TopRowFirst);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << bits << "-bit RLE was decoded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), "Bitmap image is not valid");
        }
    }
}

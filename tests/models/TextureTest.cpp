// Bitmap files as texture images: decoding, the two row layouts, and what each upload leaves in OpenGL.
#include <GL/gl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include <SDL.h>
#include <gtest/gtest.h>

#include "models/TextureGL.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"
#include "tests/models/FailingAllocations.h"
#include "tests/models/Fixtures.h"
#include "tests/support/GLRecorder.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/MessageRecorder.h"

namespace {
// Colours are written 0xRRGGBB, the order in which Expected takes them apart; the loaded pixels
// hold the same order, red byte first.
constexpr std::uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF;

// Top row red, bottom row blue.
const Picture RedOverBlue = {{Red, Red, Red, Red}, {Blue, Blue, Blue, Blue}};
// Five pixels wide, so each row carries one byte of padding.
const Picture FiveWide = {
    {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0},
    {0x010203, 0x040506, 0x070809, 0x0A0B0C, 0x0D0E0F},
    {Red, Green, Blue, White, 0x123456},
};
// Colours with components 0 and 255 only, which 16-bit pixels hold exactly.
const Picture Primaries = {
    {Red, Green, Blue, White, 0x000000, Red},
    {0xFFFF00, 0x00FFFF, 0xFF00FF, Blue, Blue, White},
    {0x000000, White, Red, Red, Green, Green},
};
// Ten pixels a row, so a 1-bit row fills one byte and only two bits of the next.
const Picture TwoColours = {
    {White, 0x000000, 0x000000, White, White, 0x000000, White, White, White, 0x000000},
    {0x000000, White, 0x000000, 0x000000, White, White, White, 0x000000, 0x000000, White},
};

// The texture image in force, as rows of 3 bytes without padding, first row first.
std::vector<std::uint8_t> TextureImage()
{
    // The size is asked from OpenGL rather than passed in, so the result shows what was really
    // uploaded. The first row returned is the first row uploaded, whichever end of the picture
    // that was.
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    // OpenGL pads rows to 4 bytes by default when it writes pixels out. A row of 5 pixels would
    // then take 16 bytes instead of 15 and run past this buffer. The default is put back
    // afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return pixels;
}

// The width is enough to tell which image is in force: 4 for RedOverBlue, 5 for FiveWide, 0 for an
// empty upload.
GLint TextureWidth()
{
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

// Takes ints so that tests can write plain numbers; each value is narrowed to a byte, so it should
// lie in 0 to 255.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> Values) { return {Values.begin(), Values.end()}; }

std::vector<std::uint8_t> Repeat(const std::vector<std::uint8_t>& Pixel, int Times)
{
    std::vector<std::uint8_t> all;
    for (int i = 0; i < Times; ++i) all.insert(all.end(), Pixel.begin(), Pixel.end());
    return all;
}

// The picture as 3-byte rows padded to 4, in the given row order: what both layouts must hold.
std::vector<std::uint8_t> Expected(const Picture& Rows, TRowOrder Order)
{
    std::vector<std::uint8_t> bytes;
    const int height = static_cast<int>(Rows.size());
    for (int i = 0; i < height; ++i) {
        // For bottom row first the index runs backwards: with three rows, i = 0 picks row 2.
        const auto& row = Rows[Order == TRowOrder::TopRowFirst ? i : height - 1 - i];
        for (std::uint32_t colour : row) {
            // The casts keep the low 8 bits, so 0x102030 gives 0x10, 0x20, 0x30.
            bytes.push_back(static_cast<std::uint8_t>(colour >> 16));
            bytes.push_back(static_cast<std::uint8_t>(colour >> 8));
            bytes.push_back(static_cast<std::uint8_t>(colour));
        }
        while (bytes.size() % 4 != 0) bytes.push_back(0);
    }
    return bytes;
}

// Drops the padding so that an image in memory can be compared with TextureImage. Rows start
// Stride bytes apart but only Width * 3 bytes are copied: 15 of every 16 for FiveWide.
std::vector<std::uint8_t> Unpadded(const TBitmapRGB& Image)
{
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < Image.Height; ++y) {
        const auto row = Image.Pixels.begin() + static_cast<std::ptrdiff_t>(y * Image.Stride);
        bytes.insert(bytes.end(), row, row + Image.Width * 3);
    }
    return bytes;
}

// Each test gets its own OpenGL context and its own folder for the files it writes. Recorded
// messages are cleared first, so a check that none were shown speaks of this test alone.
class Textures : public testing::Test {
protected:
    void SetUp() override { MessageRecorder::Clear(); }
    GLTestContext Context;
    TempFolder Folder;
};
}  // namespace

// The two ways of loading differ in row order: PrepareImage uploads the bottom row first, while
// TTextureGL keeps and uploads the top row first. The same file therefore gives blue first in one
// and red first in the other.
TEST_F(Textures, RedOverBlueInBothLayouts)
{
    const std::string file = Folder.Write("rb.bmp", Bmp24(RedOverBlue));

    PrepareImage(file);
    // Four pixels take 12 bytes, already a multiple of 4, so these rows need no padding and serve
    // for both the image in OpenGL and texture.Data.
    const std::vector<std::uint8_t> blueRow = Repeat(Bytes({0, 0, 255}), 4);
    const std::vector<std::uint8_t> redRow = Repeat(Bytes({255, 0, 0}), 4);
    std::vector<std::uint8_t> bottomFirst = blueRow;
    bottomFirst.insert(bottomFirst.end(), redRow.begin(), redRow.end());
    EXPECT_EQ(TextureImage(), bottomFirst);

    TTextureGL texture;
    texture.LoadFromFile(file);
    EXPECT_EQ(texture.Width, 4);
    EXPECT_EQ(texture.Height, 2);
    std::vector<std::uint8_t> topFirst = redRow;
    topFirst.insert(topFirst.end(), blueRow.begin(), blueRow.end());
    EXPECT_EQ(texture.Data, topFirst);
    texture.Apply();
    EXPECT_EQ(TextureImage(), topFirst);
}

TEST_F(Textures, RowsArePaddedToFourBytesAndThePaddingIsLeftAlone)
{
    const std::string file = Folder.Write("five.bmp", Bmp24(FiveWide));
    for (TRowOrder order : {TRowOrder::TopRowFirst, TRowOrder::BottomRowFirst}) {
        const TBitmapRGB image = LoadBitmapRGB(file, order);
        // Five pixels take 15 bytes, rounded up to the next multiple of 4.
        EXPECT_EQ(image.Stride, 16u);
        EXPECT_EQ(image.Pixels, Expected(FiveWide, order)) << "padding bytes stay 0";
    }
    TTextureGL texture;
    texture.LoadFromFile(file);
    EXPECT_EQ(texture.Data, Expected(FiveWide, TRowOrder::TopRowFirst));

    // OpenGL reads the rows with its default alignment of 4, so the padding never shows in the image.
    PrepareImage(file);
    EXPECT_EQ(TextureImage(), Unpadded(LoadBitmapRGB(file, TRowOrder::BottomRowFirst)));
    texture.Apply();
    EXPECT_EQ(TextureImage(), Unpadded(LoadBitmapRGB(file, TRowOrder::TopRowFirst)));
}

TEST_F(Textures, EveryEncodingOfAPictureGivesTheSameBytes)
{
    // Each picture suits its encodings: FiveWide has 15 colours, well within an 8-bit palette, and
    // Primaries has 8, which fit the 16 of a 4-bit one. No colour is lost, so the bytes can be
    // compared exactly.
    const struct { const char* Name; Picture Rows; std::string Bytes; } cases[] = {
        {"8-bit palette", FiveWide, BmpPalette(FiveWide, 8)},
        {"8-bit run-length encoded", FiveWide, BmpRle(FiveWide, 8)},
        {"24-bit stored top row first", FiveWide, Bmp24(FiveWide, true)},
        {"32-bit with the fourth byte 0", FiveWide, Bmp32(FiveWide)},
        {"16-bit 5-6-5 bit fields", Primaries, Bmp565(Primaries)},
        {"4-bit palette", Primaries, BmpPalette(Primaries, 4)},
        {"4-bit run-length encoded", Primaries, BmpRle(Primaries, 4)},
        {"1-bit palette", TwoColours, BmpPalette(TwoColours, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both files are rewritten for each case under the same names, so loading has to read them
        // afresh every time.
        const std::string reference = Folder.Write("reference.bmp", Bmp24(c.Rows));
        const std::string file = Folder.Write("copy.bmp", c.Bytes);
        for (TRowOrder order : {TRowOrder::TopRowFirst, TRowOrder::BottomRowFirst})
            EXPECT_EQ(LoadBitmapRGB(file, order).Pixels, LoadBitmapRGB(reference, order).Pixels);
        TTextureGL texture;
        texture.LoadFromFile(file);
        // The comparison with the reference alone would pass if both were decoded wrongly in the
        // same way, so the bytes are also checked against the picture itself.
        EXPECT_EQ(texture.Data, Expected(c.Rows, TRowOrder::TopRowFirst));
    }
}

TEST_F(Textures, PrepareImageUploadsWithInternalFormatThreeAndTouchesNothingElse)
{
    const std::string file = Folder.Write("rb.bmp", Bmp24(RedOverBlue));
    GLRecorder::Start();
    PrepareImage(file);
    const auto calls = GLRecorder::Stop();
    // Only the upload is recorded: no filter, environment or alignment call. The 3 after the level
    // is the internal format, followed by width 4, height 2 and border 0. The last value is 1 here
    // and 0 where Apply has no pixels to give.
    const std::vector<GLCall> expected = {
        {"glTexImage2D", {GL_TEXTURE_2D, 0, 3, 4, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, 1}},
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(Textures, ApplySetsLinearFiltersDecalModeAndTexturing)
{
    TTextureGL texture;
    texture.LoadFromFile(Folder.Write("rb.bmp", Bmp24(RedOverBlue)));
    // Puts a different image in force after the load, so the later width of 4 can only come from
    // Apply uploading the data it kept.
    PrepareImage(Folder.Write("five.bmp", Bmp24(FiveWide)));
    EXPECT_EQ(TextureWidth(), 5) << "the second image is in force";

    GLRecorder::Start();
    texture.Apply();
    const auto calls = GLRecorder::Stop();
    // The comparison also fixes the order of the calls. Here the internal format is GL_RGBA,
    // unlike the 3 that PrepareImage passes.
    const std::vector<GLCall> expected = {
        {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR}},
        {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR}},
        {"glTexImage2D", {GL_TEXTURE_2D, 0, GL_RGBA, 4, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, 1}},
        {"glTexEnvi", {GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL}},
        {"glEnable", {GL_TEXTURE_2D}},
    };
    EXPECT_EQ(calls, expected);

    EXPECT_EQ(TextureWidth(), 4);
    // Reads the state back from OpenGL, which shows that the calls took effect and were not just
    // made.
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
    EXPECT_EQ(value, GL_DECAL);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &value);
    EXPECT_EQ(value, GL_RGBA);

    // The filters belong to the texture and stay for the next PrepareImage.
    PrepareImage(Folder.Path("five.bmp"));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
}

TEST_F(Textures, ApplyWithoutAnImageUploadsAnEmptyOne)
{
    // An image of width 4 is in force first, so the width of 0 at the end is the work of Apply.
    PrepareImage(Folder.Write("rb.bmp", Bmp24(RedOverBlue)));
    TTextureGL texture;
    GLRecorder::Start();
    texture.Apply();
    const auto calls = GLRecorder::Stop();
    ASSERT_EQ(calls.size(), 5u);
    // Call 2 follows the two filter calls. All five calls are made even without an image, with
    // size 0 x 0 and no pixels.
    EXPECT_EQ(calls[2], (GLCall{"glTexImage2D", {GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 0, GL_RGB, GL_UNSIGNED_BYTE, 0}}));
    EXPECT_EQ(TextureWidth(), 0);
}

namespace {
// A bitmap with the given header fields, no palette, and PixelBytes bytes of pixel data (all zero).
std::string Claiming(int Width, int Height, int Bits, std::uint32_t Compression, std::size_t PixelBytes)
{
    // The headers take 54 bytes, so 46 bytes of pixel data make a file of 100 bytes and 6 make one
    // of 60. Nothing ties the claimed size to PixelBytes, and a negative Height marks rows stored
    // top row first.
    return BmpHeaders(Width, Height, Bits, Compression, 0, "", std::string(PixelBytes, '\0'));
}

// Run-length codes of 8-bit pixels: Rows rows of Width pixels of colour 0, in runs of 255 at most.
std::string RunLengthRows(int Width, int Rows)
{
    std::string row;
    // A run is a count byte and a colour byte, and a count goes up to 255. A width of 1024 takes
    // four runs of 255 and one of 4, 10 bytes in all.
    for (int left = Width; left > 0; left -= 255) row += {static_cast<char>(std::min(left, 255)), '\0'};
    // Two zeros end a row, and 0 then 1 ends the image. The lengths are given because a string
    // made from the literal alone would stop at its first zero byte.
    row += std::string("\0\0", 2);
    std::string data;
    for (int y = 0; y < Rows; ++y) data += row;
    return data + std::string("\0\1", 2);
}

// A 1024 x 1024 run-length bitmap whose codes (one row, then the end of the image, then zeros) take
// CodeBytes bytes: 8192 of them are 128 pixels a byte.
std::string CodesFor1024x1024(std::size_t CodeBytes)
{
    // One row and the end of the image take 14 bytes; the rest is filled with zeros up to
    // CodeBytes. Since 1024 * 1024 / 8192 = 128, a single byte less goes over that ratio.
    std::string codes = RunLengthRows(1024, 1);
    codes.resize(CodeBytes, '\0');
    return BmpHeaders(1024, 1024, 8, 1, 1, std::string(4, '\0'), codes);
}
}  // namespace

// Each bad file goes through both PrepareImage and TTextureGL. Both must raise the same message,
// leave the image in OpenGL as it was and leave the new texture empty.
TEST_F(Textures, FilesThatCannotBeReadChangeNothing)
{
    const std::string inForce = Folder.Write("rb.bmp", Bmp24(RedOverBlue));
    std::string truncated = Bmp24(FiveWide);
    // The three padded rows take 48 bytes, of which 38 remain, so the cut falls within the rows'
    // data.
    truncated.resize(truncated.size() - 10);
    std::string huge = Bmp24(RedOverBlue);
    // Width starts at byte 18 and height at byte 22, lowest byte first. Clearing the low byte and
    // setting the third to 1 gives 65536 each. Their product is 2 to the power 32, which would
    // wrap to 0 in 32-bit arithmetic.
    huge[18] = huge[22] = '\0';
    huge[20] = huge[24] = 1;  // 65536 x 65536 pixels claimed by a file of a few bytes
    std::string dataBeforeHeaders = Bmp24(RedOverBlue);
    // Bytes 10 to 13 hold where the pixels start. An offset of 20 lies inside the 54 bytes of
    // headers.
    dataBeforeHeaders[10] = 20;
    // 5 rows of 13421773 pixels: 2 ** 26 + 1, in codes that hold them all.
    const std::string tooLarge = BmpHeaders(13421773, 5, 8, 1, 1, std::string(4, '\0'), RunLengthRows(13421773, 5));
    // The message tells three kinds of failure apart: a file that cannot be opened, including a
    // folder or a device, a bitmap that is not valid, and a valid one with too many pixels. The
    // codes of the last are complete, so only its size stands against it.
    const struct { const char* Name; std::string File; std::string Message; } cases[] = {
        {"missing file", Folder.Path("Нет такого.bmp"), "Cannot open file " + Folder.Path("Нет такого.bmp")},
        {"a folder", Folder.Folder().string(), "Cannot open file " + Folder.Folder().string()},
        {"a link to /dev/zero", Folder.Link("zero.bmp", "/dev/zero"), "Cannot open file " + Folder.Path("zero.bmp")},
        {"not a bitmap", Folder.Write("text.bmp", "hello, world"), "Bitmap image is not valid"},
        {"empty file", Folder.Write("empty.bmp", ""), "Bitmap image is not valid"},
        {"pixel rows cut off", Folder.Write("cut.bmp", truncated), "Bitmap image is not valid"},
        {"65536 x 65536 pixels claimed by a few bytes", Folder.Write("huge.bmp", huge), "Bitmap image is not valid"},
        {"100000 x 100000 pixels claimed by 100 bytes", Folder.Write("100.bmp", Claiming(100000, 100000, 24, 0, 46)),
         "Bitmap image is not valid"},
        {"8000 x 8000 pixels claimed by 60 bytes", Folder.Write("60.bmp", Claiming(8000, 8000, 24, 0, 6)),
         "Bitmap image is not valid"},
        {"rows top row first, more of them than the file holds", Folder.Write("down.bmp", Claiming(4, -3, 24, 0, 24)),
         "Bitmap image is not valid"},
        {"unknown compression 1000", Folder.Write("1000.bmp", Claiming(4, 2, 24, 1000, 24)), "Bitmap image is not valid"},
        {"8-bit run-length codes in a 24-bit file", Folder.Write("rle24.bmp", BmpHeaders(4, 2, 24, 1, 0, "", RunLengthRows(4, 2))),
         "Bitmap image is not valid"},
        {"4-bit run-length codes in an 8-bit file",
         Folder.Write("rle4.bmp", BmpHeaders(4, 2, 8, 2, 1, std::string(4, '\0'), RunLengthRows(4, 2))),
         "Bitmap image is not valid"},
        {"bit fields in a 24-bit file", Folder.Write("fields.bmp", Claiming(4, 2, 24, 3, 24)), "Bitmap image is not valid"},
        {"JPEG inside", Folder.Write("jpeg.bmp", Claiming(4, 2, 24, 4, 24)), "Bitmap image is not valid"},
        {"2 bits a pixel", Folder.Write("2bit.bmp", Claiming(4, 2, 2, 0, 8)), "Bitmap image is not valid"},
        {"0 bits a pixel", Folder.Write("0bit.bmp", Claiming(4, 2, 0, 0, 8)), "Bitmap image is not valid"},
        {"bit fields of 0 bits a pixel", Folder.Write("0fields.bmp", Claiming(61, 2, 0, 3, 8)), "Bitmap image is not valid"},
        {"width 0", Folder.Write("narrow.bmp", Claiming(0, 2, 24, 0, 8)), "Bitmap image is not valid"},
        {"pixel data that starts inside the headers", Folder.Write("early.bmp", dataBeforeHeaders), "Bitmap image is not valid"},
        {"run-length codes for more than 128 pixels a byte", Folder.Write("expanding.bmp", CodesFor1024x1024(8191)),
         "Bitmap image is not valid"},
        {"more pixels than the program decodes", Folder.Write("large.bmp", tooLarge), "Out of memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Done again for each case, so that every case starts with the image of width 4 in force.
        PrepareImage(inForce);
        const auto prepare = Raised<Exception>([&] { PrepareImage(c.File); });
        EXPECT_EQ(prepare.what(), c.Message);
        // A message about opening already contains the path. The others do not, so for them the
        // path must be in Where.
        if (c.Message.rfind("Cannot open file", 0) != 0) {
            EXPECT_EQ(prepare.Where, c.File) << "standard error names the file";
        }
        TTextureGL texture;
        const auto load = Raised<Exception>([&] { texture.LoadFromFile(c.File); });
        EXPECT_EQ(load.what(), c.Message);
        EXPECT_EQ(texture.Width, 0);
        EXPECT_EQ(texture.Height, 0);
        EXPECT_TRUE(texture.Data.empty());
        EXPECT_EQ(TextureWidth(), 4) << "the image in force stays";
    }
    // The loop catches the common base class; these lines fix the exact types for the two main
    // kinds of failure.
    EXPECT_THROW(PrepareImage(Folder.Path("missing.bmp")), EFOpenError);
    EXPECT_THROW(PrepareImage(Folder.Path("text.bmp")), EInvalidGraphic);
    // Failures reach the caller as exceptions only; the loading code shows no message of its own.
    EXPECT_TRUE(MessageRecorder::Texts().empty());

    // Exactly 128 pixels a byte is read.
    const TBitmapRGB image = DecodeBitmap(CodesFor1024x1024(8192), TRowOrder::TopRowFirst);
    // A row of 1024 pixels takes 3072 bytes, a multiple of 4, so there is no padding in this size.
    // The rows that the codes leave out still count.
    EXPECT_EQ(image.Pixels.size(), 1024u * 1024 * 3);
}

namespace {
// While it lives, SDL's allocations are watched: the largest request is kept, and requests of FailFrom
// bytes or more fail as if memory had run out.
class WatchedSdlAllocations {
public:
    // By default the limit is the largest possible size, so requests are only measured.
    explicit WatchedSdlAllocations(std::size_t FailFrom = std::numeric_limits<std::size_t>::max())
    {
        // SDL's own functions are fetched before they are replaced, since the watched ones call
        // them. Only one watch may live at a time: a second would fetch the watched functions as
        // the originals, and they would call themselves without end.
        SDL_GetMemoryFunctions(&Malloc, &Calloc, &Realloc, &Free);
        Largest = 0;
        Limit = FailFrom;
        SDL_SetMemoryFunctions(WatchedMalloc, WatchedCalloc, WatchedRealloc, Free);
    }
    // Puts the original functions back. Blocks allocated during the watch came from those same
    // functions, so they can still be freed afterwards.
    ~WatchedSdlAllocations() { SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free); }
    // A copy would put the functions back a second time when it is destroyed, so copying is ruled
    // out.
    WatchedSdlAllocations(const WatchedSdlAllocations&) = delete;
    WatchedSdlAllocations& operator=(const WatchedSdlAllocations&) = delete;
    std::size_t LargestRequest() const { return Largest; }

private:
    // A request is recorded before it is judged, so refused ones count towards the largest too. A
    // request of exactly Limit bytes is refused.
    static bool Granted(std::size_t Size)
    {
        Largest = std::max(Largest, Size);
        return Size < Limit;
    }
    static void* WatchedMalloc(std::size_t Size) { return Granted(Size) ? Malloc(Size) : nullptr; }
    static void* WatchedCalloc(std::size_t Count, std::size_t Size) { return Granted(Count * Size) ? Calloc(Count, Size) : nullptr; }
    // On refusal the old block is left untouched, as realloc does when memory runs out.
    static void* WatchedRealloc(void* Block, std::size_t Size) { return Granted(Size) ? Realloc(Block, Size) : nullptr; }

    // Shared by the whole class because SDL takes plain function pointers, which carry no object
    // with them. The constructor resets Largest and Limit for each watch.
    static inline std::size_t Largest = 0;
    static inline std::size_t Limit = 0;
    static inline SDL_malloc_func Malloc = nullptr;
    static inline SDL_calloc_func Calloc = nullptr;
    static inline SDL_realloc_func Realloc = nullptr;
    static inline SDL_free_func Free = nullptr;
};
}  // namespace

// 8000 x 8000 pixels would need 192,000,000 bytes. The file has 6 bytes of pixel data, so the
// claim has to be checked against the data's size before SDL is asked for room.
TEST_F(Textures, AClaimOfManyPixelsCostsNothingBeforeItIsRefused)
{
    const std::string sixtyBytes = Claiming(8000, 8000, 24, 0, 6);
    ASSERT_EQ(sixtyBytes.size(), 60u);
    {
        // The block ends this watch before the next one starts, as two must not overlap.
        const WatchedSdlAllocations watched;
        EXPECT_THROW(DecodeBitmap(sixtyBytes, TRowOrder::BottomRowFirst), EInvalidGraphic);
        EXPECT_LT(watched.LargestRequest(), 65536u);
    }
    // The same watch sees what a real decode asks for.
    const WatchedSdlAllocations watched;
    DecodeBitmap(Bmp24(Picture(100, std::vector<std::uint32_t>(100, Green))), TRowOrder::BottomRowFirst);
    // 100 x 100 pixels of 3 bytes make 30000. Without this check the small number above could also
    // mean that the watch saw nothing at all.
    EXPECT_GE(watched.LargestRequest(), 30000u);
}

TEST_F(Textures, RunningOutOfMemoryIsOutOfMemoryNamingTheFile)
{
    PrepareImage(Folder.Write("rb.bmp", Bmp24(RedOverBlue)));
    const Picture green(100, std::vector<std::uint32_t>(100, Green));
    const std::string file24 = Folder.Write("24.bmp", Bmp24(green));
    const std::string file8 = Folder.Write("8.bmp", BmpPalette(green, 8));
    // A bound that no request in this test reaches, used to switch one of the two kinds of failure
    // off.
    constexpr std::size_t Plenty = std::numeric_limits<std::size_t>::max();
    // A 24-bit file is larger than its pixel buffer (30054 bytes against 30000); an 8-bit one smaller
    // (11078 bytes), so a bound between them fails the file's buffer or the pixels' in turn. SDL holds
    // the 8-bit picture in 10000 bytes and then its 24-bit copy in 30000.
    const struct { const char* Name; std::string File; std::size_t FailFrom; std::size_t SdlFailsFrom; } cases[] = {
        {"the file's buffer", file24, 30001, Plenty},
        {"the pixel buffer", file8, 20000, Plenty},
        {"SDL's picture", file8, Plenty, 5000},
        {"SDL's 24-bit copy", file8, Plenty, 20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Declared outside the block so that it can be checked, and loaded again, once memory is
        // back.
        TTextureGL texture;
        {
            // Limits the program's own allocations, while the next line limits SDL's. Both end
            // with the block, so the checks and the second load below run with normal memory.
            const FailAllocationsFrom failing(c.FailFrom);
            const WatchedSdlAllocations sdlFailing(c.SdlFailsFrom);
            const auto prepare = Raised<EOutOfMemory>([&] { PrepareImage(c.File); });
            EXPECT_STREQ(prepare.what(), "Out of memory");
            EXPECT_EQ(prepare.Where, c.File);
            const auto load = Raised<EOutOfMemory>([&] { texture.LoadFromFile(c.File); });
            EXPECT_STREQ(load.what(), "Out of memory");
            EXPECT_EQ(load.Where, c.File);
        }
        EXPECT_EQ(texture.Width, 0);
        EXPECT_TRUE(texture.Data.empty());
        EXPECT_EQ(TextureWidth(), 4) << "the image in force stays";
        // The same object loads after its failure, so a failed load leaves nothing behind that
        // hinders the next.
        texture.LoadFromFile(c.File);
        EXPECT_EQ(texture.Width, 100) << "with memory to spare the same file reads";
    }
}

// The names differ in Cyrillic letters as well as in the extension, so matching by ASCII case
// alone would not find the file on a file system that tells case apart.
TEST_F(Textures, ANameInOtherCaseReadsTheSameFile)
{
    Folder.Write("Дверь6.bmp", Bmp24(FiveWide));
    TTextureGL texture;
    texture.LoadFromFile(Folder.Path("дверь6.bmp"));
    EXPECT_EQ(texture.Width, 5);
    PrepareImage(Folder.Path("ДВЕРЬ6.BMP"));
    EXPECT_EQ(TextureWidth(), 5);
}

TEST_F(Textures, ANonPowerOfTwoImageIsReadWithoutComplaint)
{
    Picture rows(100, std::vector<std::uint32_t>(100, Green));
    // One red pixel in a green picture shows in a single check where the top left corner ended up
    // and that red is the first byte.
    rows[0][0] = Red;  // the top left corner
    const std::string file = Folder.Write("100.bmp", Bmp24(rows));
    // OpenGL keeps errors until they are read and returns one per call, so the loop clears old
    // ones. What is read after the upload then belongs to the upload.
    while (glGetError() != GL_NO_ERROR) {
    }

    // Mesa takes images of any size, so the upload is in force and OpenGL has nothing to report.
    PrepareImage(file);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 100);
    const std::vector<std::uint8_t> bottomFirst = TextureImage();
    ASSERT_EQ(bottomFirst.size(), 100u * 100 * 3);
    // With the bottom row first, the picture's top row is the last 300 bytes, and its left pixel
    // is the first 3 of those.
    EXPECT_EQ(std::vector<std::uint8_t>(bottomFirst.end() - 300, bottomFirst.end() - 297), Bytes({255, 0, 0}));

    TTextureGL texture;
    texture.LoadFromFile(file);
    EXPECT_EQ(texture.Width, 100);
    EXPECT_EQ(texture.Height, 100);
    // 300 bytes a row is a multiple of 4, so the data holds no padding.
    EXPECT_EQ(texture.Data.size(), 100u * 300);
    texture.Apply();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(TextureWidth(), 100);
    const std::vector<std::uint8_t> topFirst = TextureImage();
    // With the top row first, the same red pixel is at the very start.
    EXPECT_EQ(std::vector<std::uint8_t>(topFirst.begin(), topFirst.begin() + 3), Bytes({255, 0, 0}));
}

namespace {
// Bytes the process has read with read calls so far (mapped pages are not counted).
std::uint64_t BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    // Each line is a name with its colon and a number, read as a pair. Reaching the end without
    // the name fails the test, and the 0 returned is only there to give a value.
    while (io >> key >> value)
        if (key == "rchar:") return value;
    ADD_FAILURE() << "/proc/self/io has no rchar";
    return 0;
}
}  // namespace

TEST_F(Textures, APictureFollowedByMoreBytesReadsAsThePictureAndTheRestIsNeverRead)
{
    const struct { const char* Name; Picture Rows; std::string Bytes; } pictures[] = {
        {"24-bit", FiveWide, Bmp24(FiveWide)},
        {"24-bit stored top row first", FiveWide, Bmp24(FiveWide, true)},
        {"8-bit palette", FiveWide, BmpPalette(FiveWide, 8)},
        {"8-bit run-length encoded", FiveWide, BmpRle(FiveWide, 8)},
        {"4-bit run-length encoded", Primaries, BmpRle(Primaries, 4)},
        {"16-bit bit fields", Primaries, Bmp565(Primaries)},
    };
    // Filled by a fixed formula, so every run has the same bytes, and they are not the zeros that
    // the other tail tests.
    std::string garbage(512 * 1024, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 131 + i / 509) & 0xFF);
    const struct { const char* Name; std::string Tail; std::uintmax_t SparseTail; } tails[] = {
        {"half a megabyte of other bytes", garbage, 0},
        {"20 GB of zeros that take no disk", "", std::uintmax_t(20) << 30},
    };
    for (const auto& picture : pictures)
        for (const auto& tail : tails) {
            SCOPED_TRACE(std::string(picture.Name) + " followed by " + tail.Name);
            const std::string file = Folder.Write("tail.bmp", picture.Bytes + tail.Tail);
            // Growing the file this way writes no data: the added range reads as zeros. A loader
            // that took in the whole file would have to read 20 GB.
            if (tail.SparseTail) std::filesystem::resize_file(file, picture.Bytes.size() + tail.SparseTail);

            const std::uint64_t before = BytesReadSoFar();
            const TBitmapRGB image = LoadBitmapRGB(file, TRowOrder::TopRowFirst);
            // The count is for the whole process, so it includes the short read of /proc/self/io
            // made by the first measurement; the bound leaves room for that.
            EXPECT_LT(BytesReadSoFar() - before, 4096u) << "the headers and rows are read, the tail is not";
            EXPECT_EQ(image.Pixels, Expected(picture.Rows, TRowOrder::TopRowFirst));
            // Only the written tail is in memory here. For the sparse case Tail is empty, so this
            // decodes the picture alone.
            EXPECT_EQ(DecodeBitmap(picture.Bytes + tail.Tail, TRowOrder::BottomRowFirst).Pixels,
                      Expected(picture.Rows, TRowOrder::BottomRowFirst))
                << "in memory too";
        }

    // Both routines take such a file.
    const std::string file = Folder.Write("tail.bmp", Bmp24(RedOverBlue) + garbage);
    // The size given is the whole file's, so the picture is followed by the other bytes and then
    // by zeros up to 20 GB.
    std::filesystem::resize_file(file, std::uintmax_t(20) << 30);
    PrepareImage(file);
    // The expected image is decoded from the picture without its tail and uses PrepareImage's row
    // order, bottom row first.
    EXPECT_EQ(TextureImage(), Unpadded(DecodeBitmap(Bmp24(RedOverBlue), TRowOrder::BottomRowFirst)));
    TTextureGL texture;
    texture.LoadFromFile(file);
    EXPECT_EQ(texture.Data, Expected(RedOverBlue, TRowOrder::TopRowFirst));
    EXPECT_TRUE(MessageRecorder::Texts().empty());
}

TEST_F(Textures, RunLengthCodesAreReadAsFarAsTheLongestCodesOfThePictureGo)
{
    // No two neighbours of FiveWide are equal: a run for every pixel, then the end of each row and the
    // end of the image, the longest codes without codes that do nothing.
    const std::string longest = BmpRle(FiveWide, 8);
    // The pixel data follows a file header of 14 bytes, an info header of 40 and a palette of 15
    // colours at 4 bytes each, which makes 114.
    const std::size_t pixelOffset = 14 + 40 + 4 * 15;
    // Fifteen runs, three ends of a row and one end of the image, at 2 bytes each, make 38.
    // MaxRunLengthBytes has to give exactly this, or the longest plain encoding would be cut
    // short.
    ASSERT_EQ(static_cast<std::int64_t>(longest.size() - pixelOffset), MaxRunLengthBytes(5, 3));
    // The extra bytes put the end of the codes before the end of the file, so reading has to stop
    // by the bound or at the end code.
    const std::string file = Folder.Write("longest.bmp", longest + "tail");
    EXPECT_EQ(LoadBitmapRGB(file, TRowOrder::TopRowFirst).Pixels, Expected(FiveWide, TRowOrder::TopRowFirst));

    // A move by nothing before the end of the image puts that end past what a picture of 5 x 3 takes.
    std::string moved = longest;
    // The code 0, 2 moves the position by the two bytes after it, here by 0 and 0. It goes in
    // before the last two bytes, which are the end of the image, and pushes them from bytes 36 and
    // 37 of the codes to 40 and 41, past the bound of 38.
    moved.insert(moved.size() - 2, std::string("\0\2\0\0", 4));
    const auto error = Raised<EInvalidGraphic>([&] { LoadBitmapRGB(Folder.Write("moved.bmp", moved), TRowOrder::TopRowFirst); });
    EXPECT_STREQ(error.what(), "Bitmap image is not valid");
}

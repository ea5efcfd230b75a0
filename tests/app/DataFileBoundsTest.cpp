// How much of each data file the program reads, which is all the browser's page fetches of it: the
// part of a bitmap it names gives the same pixels as the whole file, and a model too large to read is
// not fetched at all. (A file whose headers are refused keeps its size in the page; natively a file
// cannot, so that case is the page's to show.)
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/DataFileBounds.h"
#include "models/GmsTextCursor.h"
#include "platform/Bitmap.h"
#include "platform/BitmapHeader.h"
#include "platform/Exceptions.h"
#include "tests/models/Fixtures.h"

namespace {
const Picture Colours = {{0x102030, 0x405060, 0x708090}, {0x010203, 0x040506, 0x070809}};

std::uint64_t BytesRead(const std::string& Name, const std::string& Bytes)
{
    return BytesTheProgramReads(Name, std::string_view(Bytes).substr(0, BitmapHeaderBytes), Bytes.size());
}

// The message LoadBitmapRGB gives for a file of these bytes, or its pixels.
std::string Loaded(const std::filesystem::path& Path, const std::string& Bytes)
{
    std::ofstream(Path, std::ios::binary) << Bytes;
    try {
        const TBitmapRGB image = LoadBitmapRGB(Path.string(), TRowOrder::BottomRowFirst);
        return std::string(image.Pixels.begin(), image.Pixels.end());
    } catch (const Exception& e) {
        return std::string("error: ") + e.what();
    }
}
}  // namespace

TEST(DataFileBounds, AModelIsReadWholeUnlessItIsTooLargeToReadAtAll)
{
    EXPECT_EQ(BytesTheProgramReads("Tor3.gms", "", 1000), 1000u);
    EXPECT_EQ(BytesTheProgramReads("Диван.gms", "", MaxGmsFileSize), MaxGmsFileSize);
    EXPECT_EQ(BytesTheProgramReads("Tor3.gms", "", MaxGmsFileSize + 1), 0u);
}

TEST(DataFileBounds, ABitmapIsReadAsFarAsItsPictureAndItsHeadersAloneWhenTheyAreRefused)
{
    const std::string picture = Bmp24(Colours);
    EXPECT_EQ(BytesRead("123321.bmp", picture), picture.size());
    EXPECT_EQ(BytesRead("123321.bmp", picture + std::string(100000, 'x')), picture.size());
    EXPECT_EQ(BytesRead("123321.bmp", "not a bitmap, but longer than its headers would be: " + std::string(100, 'x')),
              BitmapHeaderBytes);
    EXPECT_EQ(BytesRead("123321.bmp", "BM"), 2u);
}

TEST(DataFileBounds, ThePartThatIsReadGivesWhatTheWholeFileGives)
{
    const TempFolder scratch;
    const std::filesystem::path& folder = scratch.Folder();
    const std::string files[] = {
        Bmp24(Colours) + std::string(5000, '\xFF'),
        BmpPalette(Colours, 8) + "trailing bytes",
        BmpRle(Colours, 8) + std::string(300, '\0'),
    };
    for (const std::string& whole : files) {
        const std::string part = whole.substr(0, BytesRead("x.bmp", whole));
        ASSERT_LT(part.size(), whole.size());
        const std::string fromWhole = Loaded(folder / "whole.bmp", whole);
        EXPECT_EQ(fromWhole.rfind("error: ", 0), std::string::npos) << fromWhole;
        EXPECT_EQ(Loaded(folder / "part.bmp", part), fromWhole);
    }
}

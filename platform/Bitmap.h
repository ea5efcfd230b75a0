// Windows bitmap (".bmp") files as rows of 8-bit red, green and blue.
//
// Decoded on the desktop by SDL2's bitmap reader (sdl2/Bitmap.cpp): 1-, 4- and 8-bit palette images,
// RLE4 and RLE8, 16-, 24- and 32-bit pixels with or without bit fields, bottom-up and top-down files.
// Alpha is dropped. Rows are converted whole, never pixel by pixel. OS/2 and the later header versions
// are read as far as SDL reads them; JPEG or PNG payloads inside a bitmap are refused. In the browser,
// by stb_image's reader (web/StbBitmap.h), with the same pixels but no run-length encoding. Both after
// the same checks of the headers (BitmapHeader.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileNames.h"

enum class TRowOrder { TopRowFirst, BottomRowFirst };

// Width x Height pixels, 3 bytes each (red, green, blue), every row padded to a multiple of 4 bytes
// (the padding bytes are 0), so that OpenGL reads it with its default unpack alignment.
struct TBitmapRGB {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::size_t Stride = 0;  // bytes from one row to the next
    std::vector<std::uint8_t> Pixels;
};

// Bytes of a row of Width pixels of 3 bytes, rounded up to a multiple of 4.
constexpr std::size_t RowStride(std::int32_t Width) { return (static_cast<std::size_t>(Width) * 3 + 3) & ~std::size_t(3); }

// Which files are bitmaps: the headers are checked before anything is decoded or allocated. Known
// compression methods with the bit counts they allow (none: 1, 4, 8, 16, 24 or 32 bits; RLE8: 8; RLE4:
// 4; bit fields: 16 or 32); a width and height of at least 1; pixel data that starts after the headers
// and holds every row of an uncompressed image. A run of run-length codes gives at most 255 pixels for
// two bytes, so a file with fewer than one byte of codes for every MaxRunLengthExpansion pixels is
// refused too (the codes that skip to the end of a row or of the image are not counted on).
constexpr std::int64_t MaxRunLengthExpansion = 128;
// Larger images, even when the file holds them, are refused with "Out of memory" before anything is
// decoded, so that one picture never takes more than a few hundred megabytes.
constexpr std::int64_t MaxBitmapPixels = std::int64_t(1) << 26;
// The most bytes run-length codes of a Width x Height image take, unless they hold codes that do
// nothing: two bytes a pixel (a run of one pixel, or three pixels in a padded group of six bytes), two
// for the end of each row and two for the end of the image. Codes past them are not read.
constexpr std::int64_t MaxRunLengthBytes(std::int64_t Width, std::int64_t Height) { return 2 * (Width * Height + Height + 1); }

// The bytes of the file as far as its picture goes: the headers, the palette and the pixel data. Bytes
// after them are ignored, as bitmap readers do, and never read, however many there are. Raises
// EFOpenError "Cannot open file <Name>" when it cannot be read (also when it is not a regular file);
// the header checks of DecodeBitmap come before the pixel data is read.
TFileBytes ReadBitmapFile(const std::string& Name);
// The pixels of a bitmap held in memory, whole or as far as its picture goes. Raises EInvalidGraphic
// "Bitmap image is not valid" when the bytes are not a bitmap as above or one the decoder can read,
// EOutOfMemory "Out of memory" when it is too large or memory runs out inside the decoder; std::bad_alloc when
// the pixel buffer cannot be allocated.
TBitmapRGB DecodeBitmap(std::string_view Bytes, TRowOrder Order);
// Both of the above, with the file named on standard error (Where); running out of memory for the file
// or the pixels raises EOutOfMemory "Out of memory".
TBitmapRGB LoadBitmapRGB(const std::string& Name, TRowOrder Order);

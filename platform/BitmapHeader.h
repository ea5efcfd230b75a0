// The checks every bitmap passes before it is decoded, whichever decoder the backend has: the headers
// are read and checked before anything is decoded or allocated (see Bitmap.h for what passes), and
// the picture's length says how much of the file a decoder may read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The bytes that hold a bitmap's headers: the file header and the information header.
constexpr std::size_t BitmapHeaderBytes = 14 + 40;

// For a file of FileSize bytes whose first bytes are Start (its first BitmapHeaderBytes bytes, or all of
// it when it is shorter): the bytes from the start of the file to the end of its picture, the headers,
// the palette and the pixel data. Raises EInvalidGraphic "Bitmap image is not valid" when the headers
// fail the checks, EOutOfMemory "Out of memory" when the picture is larger than MaxBitmapPixels.
std::uint64_t CheckedPictureLength(std::string_view Start, std::uint64_t FileSize);

// Raises EInvalidGraphic "Bitmap image is not valid".
[[noreturn]] void NotABitmap();

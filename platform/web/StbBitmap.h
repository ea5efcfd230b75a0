// Bitmaps decoded by stb_image's reader, the browser's decoder, after the checks every bitmap passes
// (BitmapHeader.h). It is compiled natively too, so that tests hold its pixels beside SDL's.
//
// What it reads as SDL does: 1-, 4- and 8-bit palette images, 16-, 24- and 32-bit pixels with or without
// bit fields, bottom-up and top-down files; alpha is dropped. What it does not: run-length encoded
// files (RLE4, RLE8) are refused with "Bitmap image is not valid". A palette image with a pixel whose
// index lies beyond its palette is refused too, as SDL refuses it (stb would give it an undefined colour).
// Channels of fewer than 8 bits (16-bit pixels, bit fields) are widened to bytes as SDL widens them.
#pragma once

#include <string_view>

#include "platform/Bitmap.h"

// As DecodeBitmap (Bitmap.h), with stb_image for the decoding.
TBitmapRGB DecodeBitmapWithStb(std::string_view Bytes, TRowOrder Order);

// Fuzzes the bitmap header checks and the decoding into rows, in memory and without OpenGL, so that it
// runs many thousands of inputs a second. A picture that decodes must keep the promised layout, and
// its two row orders must hold the same rows.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/Bitmap.h"
#include "platform/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
    TBitmapRGB topFirst;
    try {
        topFirst = DecodeBitmap(bytes, TRowOrder::TopRowFirst);
    } catch (const Exception&) {
        return 0;
    }
    CheckImage(topFirst);
    const TBitmapRGB bottomFirst = DecodeBitmap(bytes, TRowOrder::BottomRowFirst);
    CheckImage(bottomFirst);
    const std::size_t stride = topFirst.Stride;
    const auto height = static_cast<std::size_t>(topFirst.Height);
    for (std::size_t row = 0; row < height; ++row) {
        if (std::memcmp(&topFirst.Pixels[row * stride], &bottomFirst.Pixels[(height - 1 - row) * stride], stride) == 0) continue;
        std::fprintf(stderr, "fuzz: broken: both row orders hold the same rows (row %zu)\n", row);
        std::abort();
    }
    return 0;
}

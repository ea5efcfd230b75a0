// Bitmaps decoded by SDL 2's reader, after the checks of BitmapHeader.h.
#include "platform/Bitmap.h"

#include <cstring>
#include <memory>

#include <SDL.h>

#include "platform/BitmapHeader.h"
#include "platform/Exceptions.h"

namespace {
// Lets a surface be freed on each way out of the decoder, also when an exception is thrown.
struct SurfaceDeleter {
    void operator()(SDL_Surface* Surface) const { SDL_FreeSurface(Surface); }
};
using TSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL keeps 24-bit bitmaps as they are stored, blue first; everything else is converted to red-first
// bytes in one SDL call.
TSurface ThreeBytePixels(TSurface Surface)
{
    const Uint32 format = Surface->format->format;
    if (format == SDL_PIXELFORMAT_BGR24 || format == SDL_PIXELFORMAT_RGB24) return Surface;
    TSurface converted(SDL_ConvertSurfaceFormat(Surface.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!converted) throw EOutOfMemory("Out of memory");
    return converted;
}

// Handles exactly Width pixels of three bytes and leaves any padding at the row's end alone.
// Source and Target must not overlap, as Target[0] is written before Source[0] is read.
void CopyRowSwappingRedAndBlue(const std::uint8_t* Source, std::uint8_t* Target, int Width)
{
    for (int x = 0; x < Width; ++x, Source += 3, Target += 3) {
        Target[0] = Source[2];
        Target[1] = Source[1];
        Target[2] = Source[0];
    }
}
}  // namespace

// Fails with EOutOfMemory when memory runs out and through NotABitmap for data that cannot be
// read; the code after those calls counts on NotABitmap not returning.
TBitmapRGB DecodeBitmap(std::string_view Bytes, TRowOrder Order)
{
    const std::uint64_t length = CheckedPictureLength(Bytes, Bytes.size());
    // SDL takes the length as an int, so a longer picture must be turned away before the cast.
    if (length > static_cast<std::uint64_t>(SDL_MAX_SINT32)) NotABitmap();
    SDL_RWops* stream = SDL_RWFromConstMem(Bytes.data(), static_cast<int>(length));
    // The 1 has SDL close the stream, also when loading fails. A missing stream gives a null
    // surface and meets the same two tests below.
    TSurface decoded(stream ? SDL_LoadBMP_RW(stream, 1) : nullptr);
    // SDL reports failures as text, so this exact message is what tells a lack of memory from a
    // bad picture.
    if (!decoded && std::strcmp(SDL_GetError(), "Out of memory") == 0) throw EOutOfMemory("Out of memory");
    if (!decoded) NotABitmap();
    const TSurface surface = ThreeBytePixels(std::move(decoded));

    TBitmapRGB image;
    image.Width = surface->w;
    image.Height = surface->h;
    image.Stride = RowStride(image.Width);
    image.Pixels.resize(image.Stride * static_cast<std::size_t>(image.Height));

    const bool blueFirst = surface->format->format == SDL_PIXELFORMAT_BGR24;
    const auto* source = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < image.Height; ++y) {
        // With a height of 3 and the bottom row first, source rows 0, 1 and 2 go to rows 2, 1 and
        // 0.
        const int targetRow = Order == TRowOrder::TopRowFirst ? y : image.Height - 1 - y;
        // SDL's pitch and the image's stride may pad rows differently, so rows are copied one by
        // one.
        const std::uint8_t* from = source + static_cast<std::size_t>(y) * surface->pitch;
        std::uint8_t* to = image.Pixels.data() + static_cast<std::size_t>(targetRow) * image.Stride;
        if (blueFirst)
            CopyRowSwappingRedAndBlue(from, to, image.Width);
        else
            std::memcpy(to, from, static_cast<std::size_t>(image.Width) * 3);
    }
    return image;
}

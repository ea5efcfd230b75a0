#include "platform/Bitmap.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include <SDL.h>

#include "platform/Exceptions.h"
#include "platform/FileNames.h"

namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* Surface) const { SDL_FreeSurface(Surface); }
};
using TSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::int64_t LittleEndian(std::string_view Bytes, std::size_t Offset, int Size)
{
    std::uint64_t value = 0;
    for (int i = Size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(Bytes[Offset + i]);
    return static_cast<std::int64_t>(value);
}

// The size the header claims, checked before SDL allocates a surface for it.
void RefuseHugeImage(std::string_view Bytes)
{
    if (Bytes.size() < 26 || Bytes[0] != 'B' || Bytes[1] != 'M') return;
    const std::int64_t headerSize = LittleEndian(Bytes, 14, 4);
    std::int64_t width, height;
    if (headerSize == 12) {
        width = LittleEndian(Bytes, 18, 2);
        height = LittleEndian(Bytes, 20, 2);
    } else {
        width = static_cast<std::int32_t>(LittleEndian(Bytes, 18, 4));
        height = static_cast<std::int32_t>(LittleEndian(Bytes, 22, 4));
    }
    if (std::llabs(width) * std::llabs(height) > MaxBitmapPixels) throw EOutOfMemory("Out of memory");
}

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

void CopyRowSwappingRedAndBlue(const std::uint8_t* Source, std::uint8_t* Target, int Width)
{
    for (int x = 0; x < Width; ++x, Source += 3, Target += 3) {
        Target[0] = Source[2];
        Target[1] = Source[1];
        Target[2] = Source[0];
    }
}
}  // namespace

TFileBytes ReadBitmapFile(const std::string& Name)
{
    TFileBytes bytes;
    if (ReadWholeFile(Name, bytes) != 0) throw EFOpenError("Cannot open file " + Name);
    return bytes;
}

TBitmapRGB DecodeBitmap(std::string_view Bytes, TRowOrder Order)
{
    RefuseHugeImage(Bytes);
    if (Bytes.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) throw EInvalidGraphic("Bitmap image is not valid");
    SDL_RWops* stream = SDL_RWFromConstMem(Bytes.data(), static_cast<int>(Bytes.size()));
    TSurface decoded(stream ? SDL_LoadBMP_RW(stream, 1) : nullptr);
    if (!decoded) throw EInvalidGraphic("Bitmap image is not valid");
    const TSurface surface = ThreeBytePixels(std::move(decoded));

    TBitmapRGB image;
    image.Width = surface->w;
    image.Height = surface->h;
    image.Stride = RowStride(image.Width);
    image.Pixels.resize(image.Stride * static_cast<std::size_t>(image.Height));

    const bool blueFirst = surface->format->format == SDL_PIXELFORMAT_BGR24;
    const auto* source = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < image.Height; ++y) {
        const int targetRow = Order == TRowOrder::TopRowFirst ? y : image.Height - 1 - y;
        const std::uint8_t* from = source + static_cast<std::size_t>(y) * surface->pitch;
        std::uint8_t* to = image.Pixels.data() + static_cast<std::size_t>(targetRow) * image.Stride;
        if (blueFirst)
            CopyRowSwappingRedAndBlue(from, to, image.Width);
        else
            std::memcpy(to, from, static_cast<std::size_t>(image.Width) * 3);
    }
    return image;
}

TBitmapRGB LoadBitmapRGB(const std::string& Name, TRowOrder Order)
{
    const TFileBytes bytes = ReadBitmapFile(Name);
    try {
        return DecodeBitmap(bytes.View(), Order);
    } catch (Exception& e) {
        // The message the user sees stays as it is; standard error also names the file.
        if (e.Where.empty()) e.Where = Name;
        throw;
    }
}

// Reading bitmap files as far as their picture goes, on every backend; the decoding of the picture is
// the backend's (sdl2/Bitmap.cpp: SDL's reader; web/Bitmap.cpp: stb_image's).
#include "platform/Bitmap.h"

#include <new>

#include "platform/BitmapHeader.h"
#include "platform/Exceptions.h"
#include "platform/FileNames.h"

TFileBytes ReadBitmapFile(const std::string& Name)
{
    TDataFile file;
    TFileBytes start;
    if (file.Open(Name) != 0 || file.ReadStart(BitmapHeaderBytes, start) != 0)
        throw EFOpenError("Cannot open file " + Name);
    const std::uint64_t length = CheckedPictureLength(start.View(), file.Size());
    TFileBytes picture;
    if (file.ReadStart(length, picture) != 0) throw EFOpenError("Cannot open file " + Name);
    return picture;
}

TBitmapRGB LoadBitmapRGB(const std::string& Name, TRowOrder Order)
{
    try {
        const TFileBytes bytes = ReadBitmapFile(Name);
        return DecodeBitmap(bytes.View(), Order);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory("Out of memory", Name);
    } catch (const EFOpenError&) {
        throw;  // its message names the file already
    } catch (Exception& e) {
        // The message the user sees stays as it is; standard error also names the file.
        if (e.Where.empty()) e.Where = Name;
        throw;
    }
}

// Fuzzes the bitmap reading of both texture paths through their OpenGL uploads: PrepareImage (read and
// upload at once) and TTextureGL (read once, upload on Apply). Each input costs a real upload, so this
// target is slow; bitmap_decode_fuzzer covers the header checks and the decoding many times faster.
#include "fuzz/FuzzSupport.h"
#include "models/TextureGL.h"
#include "platform/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    EnsureFuzzContext();
    FuzzInputFile input(Data, Size);
    try {
        PrepareImage(input.Name());
    } catch (const Exception&) {
    }
    TTextureGL texture;
    try {
        texture.LoadFromFile(input.Name());
    } catch (const Exception&) {
    }
    CheckTexture(texture);
    texture.Apply();
    return 0;
}

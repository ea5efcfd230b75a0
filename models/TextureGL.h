// Bitmap files as the one texture's image: read once and uploaded on every Apply (TTextureGL), or read
// and uploaded at once, bottom row first (PrepareImage). Neither keeps anything between calls but the
// object's own buffer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TTextureGL {
public:
    virtual ~TTextureGL() = default;

    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Height rows, top row first, 3 bytes a pixel (red, green, blue), rows padded to 4 bytes.
    std::vector<std::uint8_t> Data;

    // Raises EFOpenError "Cannot open file <name>" or EInvalidGraphic "Bitmap image is not valid" and
    // then leaves the object as it was.
    void LoadFromFile(const std::string& FileName);
    // Uploads Data as the texture image with linear filters in decal mode, and enables texturing.
    // Without an image it uploads a 0 x 0 one: textured surfaces then look untextured.
    void Apply() const;
};

// Reads a bitmap file and makes it the current texture image, bottom row first (internal format 3).
// Reads the file at every call; raises as TTextureGL::LoadFromFile does, and then uploads nothing.
void PrepareImage(const std::string& FileName);

// Hooks for the benchmarks, none by default: while one is set, PrepareImage or TTextureGL::Apply calls
// it in place of its own work and hands it that work (Prepare, Apply), to run or to leave out.
extern void (*PrepareImageHook)(const std::string& FileName, const std::function<void()>& Prepare);
extern void (*TextureApplyHook)(const TTextureGL& Texture, const std::function<void()>& Apply);

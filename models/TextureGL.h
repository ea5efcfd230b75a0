// Bitmap files as the one texture's image: read once and uploaded on every Apply (TTextureGL), or read
// and uploaded at once, bottom row first (PrepareImage).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TTextureGL {
public:
    virtual ~TTextureGL() = default;

    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Height rows, top row first, 3 bytes a pixel (red, green, blue), rows padded to 4 bytes.
    std::vector<std::uint8_t> Data;

    void LoadFromFile(const std::string& FileName);
    // Uploads Data as the texture image with linear filters in decal mode, and enables texturing.
    void Apply() const;
};

// Reads a bitmap file and makes it the current texture image, bottom row first (internal format 3).
void PrepareImage(const std::string& FileName);

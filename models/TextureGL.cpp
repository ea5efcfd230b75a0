/*
 * Brings bitmap files into OpenGL's current 2D texture, either from pixels kept in an object or
 * straight from the file. Both ways go through an optional hook that receives the upload as a
 * function.
 */
#include "models/TextureGL.h"

#include <GL/gl.h>

#include "platform/Bitmap.h"

void TTextureGL::LoadFromFile(const std::string& FileName)
{
    // Read into a local first, so a failed load leaves the old image and its size untouched.
    TBitmapRGB image = LoadBitmapRGB(FileName, TRowOrder::TopRowFirst);
    Width = image.Width;
    Height = image.Height;
    Data = std::move(image.Pixels);
}

void (*PrepareImageHook)(const std::string& FileName, const std::function<void()>& Prepare) = nullptr;
void (*TextureApplyHook)(const TTextureGL& Texture, const std::function<void()>& Apply) = nullptr;

namespace {
void UploadAndEnable(const TTextureGL& Texture)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // An empty vector's data() need not be null, so null is passed explicitly.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, Texture.Width, Texture.Height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 Texture.Data.empty() ? nullptr : Texture.Data.data());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glEnable(GL_TEXTURE_2D);
}

void ReadAndUpload(const std::string& FileName)
{
    const TBitmapRGB image = LoadBitmapRGB(FileName, TRowOrder::BottomRowFirst);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, image.Width, image.Height, 0, GL_RGB, GL_UNSIGNED_BYTE, image.Pixels.data());
}
}  // namespace

void TTextureGL::Apply() const
{
    if (TextureApplyHook)
        TextureApplyHook(*this, [this] { UploadAndEnable(*this); });
    else
        UploadAndEnable(*this);
}

void PrepareImage(const std::string& FileName)
{
    // Prepare holds a reference to the caller's file name, so the hook must run it before
    // returning, not store it.
    if (PrepareImageHook)
        PrepareImageHook(FileName, [&FileName] { ReadAndUpload(FileName); });
    else
        ReadAndUpload(FileName);
}

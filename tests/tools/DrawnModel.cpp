/*
 * Loads a model, draws it once over black with its bitmap and packs two of the pixels read back
 * into colours; an exception or message from loading the model fails the calling test without
 * stopping the drawing.
 */
#include "tests/tools/DrawnModel.h"

#include <vector>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "models/Mesh.h"
#include "models/TextureGL.h"
#include "tests/support/GLTestContext.h"

DrawnHalves DrawTextured(const std::string& Model, const std::string& Bitmap)
{
    TGLMultyMesh model;
    EXPECT_NO_THROW(model.LoadFromFile(Model, [&](const std::string& Message) { ADD_FAILURE() << Model << ": " << Message; }))
        << Model;
    // Declared before the texture, so it is destroyed after it.
    GLTestContext context(64, 64);
    TTextureGL texture;
    texture.LoadFromFile(Bitmap);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    texture.Apply();
    model.Draw();
    const std::vector<std::uint8_t> pixels = context.ReadPixels();  // bottom row first
    const auto colour = [&](int X, int Y) {
        const std::uint8_t* p = &pixels[(std::size_t(Y) * 64 + std::size_t(X)) * 4];
        return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    };
    // Rows count from the bottom, so y = 48 lies in the upper half; its pixel starts at byte (48 *
    // 64 + 32) * 4 = 12416.
    return {colour(32, 48), colour(32, 16)};
}

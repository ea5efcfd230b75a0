// Labels on SDL 2: the box cleared and the glyph drawn as a bitmap with OpenGL into the front buffer
// (glWindowPos2i places it, an OpenGL 1.4 call).
#define GL_GLEXT_PROTOTYPES
#include "platform/Label.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "platform/LabelGlyph.h"

namespace {
void DrawLabel(const TLabel& Label, int ClientHeight, float Scale)
{
    const TLabelBox box = LabelBox(Label, ClientHeight, Scale);

    GLubyte rgb[3];
    ColorOf(Label.Color, rgb);
    glScissor(box.X, box.Y, box.Width, box.Height);
    glClearColor(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    if (Label.Caption != "1") return;
    ColorOf(Label.FontColor, rgb);
    glColor3ub(rgb[0], rgb[1], rgb[2]);
    const int factor = box.GlyphFactor;
    glWindowPos2i(box.X, box.Y);
    glBitmap(GlyphWidth * factor, GlyphHeight * factor, 0, 0, 0, 0, ScaledGlyph(factor).data());
}
}  // namespace

void DrawLabels(const std::vector<std::unique_ptr<TLabel>>& Labels, int ClientWidth, int ClientHeight, int WindowWidth)
{
    if (Labels.empty() || !SDL_GL_GetCurrentContext()) return;
    const float scale = WindowWidth > 0 ? static_cast<float>(ClientWidth) / static_cast<float>(WindowWidth) : 1.0f;

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glDrawBuffer(GL_FRONT);
    // A bitmap placed by window position is neither lit nor fogged; texturing and depth testing
    // would still reach it.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const auto& label : Labels) DrawLabel(*label, ClientHeight, scale);
    glFlush();
    glPopClientAttrib();
    glPopAttrib();
}

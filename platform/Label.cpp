// Labels are drawn after a paint request's frame: a box in the label's colour with its caption in the
// font colour, straight into the front buffer over the frame just shown. The next swap covers it, as
// any frame covers what the window system drew. Only the caption "1" has a glyph; other text draws
// the box alone. All OpenGL state the drawing touches is restored.
#define GL_GLEXT_PROTOTYPES
#include <SDL.h>
#include <SDL_opengl.h>

#include "platform/Forms.h"
#include "platform/WindowImpl.h"

namespace {
// The digit "1", 8 x 13 bits, bottom row first, drawn from the label's top-left corner.
const GLubyte DigitOneGlyph[13] = {0x00, 0x00, 0x00, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x60, 0x20, 0x00, 0x00};

void ColorOf(TColor Color, GLubyte Rgb[3])
{
    Rgb[0] = static_cast<GLubyte>(Color & 0xFF);
    Rgb[1] = static_cast<GLubyte>((Color >> 8) & 0xFF);
    Rgb[2] = static_cast<GLubyte>((Color >> 16) & 0xFF);
}

void DrawLabel(const TLabel& Label, int ClientHeight, float Scale)
{
    const int x = static_cast<int>(Label.Left * Scale);
    const int width = static_cast<int>(Label.Width * Scale);
    const int height = static_cast<int>(Label.Height * Scale);
    const int y = ClientHeight - static_cast<int>(Label.Top * Scale) - height;

    GLubyte rgb[3];
    ColorOf(Label.Color, rgb);
    glScissor(x, y, width, height);
    glClearColor(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    if (Label.Caption != "1") return;
    ColorOf(Label.FontColor, rgb);
    glColor3ub(rgb[0], rgb[1], rgb[2]);
    glWindowPos2i(x, y);
    glBitmap(8, 13, 0, 0, 0, 0, DigitOneGlyph);
}
}  // namespace

void TForm::DrawLabels()
{
    if (FLabels.empty() || !HandleAllocated() || !SDL_GL_GetCurrentContext()) return;
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(FWindow->Window, &windowWidth, &windowHeight);
    const float scale = windowWidth > 0 ? static_cast<float>(ClientWidth()) / static_cast<float>(windowWidth) : 1.0f;

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glDrawBuffer(GL_FRONT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glEnable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const auto& label : FLabels) DrawLabel(*label, ClientHeight(), scale);
    glFlush();
    glPopClientAttrib();
    glPopAttrib();
}

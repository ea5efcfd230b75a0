// Compiled once with FIXEDGL_SCENES_NAMESPACE MesaScenes against the system's GL and once with
// LayerScenes against the layer's headers: the same calls, two pipelines.
#include "tests/fixedgl/Scenes.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include <GL/gl.h>
#include <GL/glu.h>

namespace FIXEDGL_SCENES_NAMESPACE {

namespace {
void PerspectiveView()
{
    glViewport(0, 0, SceneSize, SceneSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, 1.0, 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// x and y from -1 to 1 across the window.
void FlatView()
{
    glViewport(0, 0, SceneSize, SceneSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void ClearTo(float R, float G, float B)
{
    glClearColor(R, G, B, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// A sphere of triangles: with one normal a face (flat) or one a vertex (smooth).
void DrawSphere(float Radius, int Stacks, int Slices, bool NormalPerVertex)
{
    const auto point = [](int Stack, int Slice, int Stacks, int Slices, float* Out) {
        const double theta = std::numbers::pi * Stack / Stacks;
        const double phi = 2 * std::numbers::pi * Slice / Slices;
        Out[0] = static_cast<float>(std::sin(theta) * std::cos(phi));
        Out[1] = static_cast<float>(std::cos(theta));
        Out[2] = static_cast<float>(std::sin(theta) * std::sin(phi));
    };
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < Stacks; ++i) {
        for (int j = 0; j < Slices; ++j) {
            float p[4][3];
            point(i, j, Stacks, Slices, p[0]);
            point(i + 1, j, Stacks, Slices, p[1]);
            point(i + 1, j + 1, Stacks, Slices, p[2]);
            point(i, j + 1, Stacks, Slices, p[3]);
            const int corners[2][3] = {{0, 1, 2}, {0, 2, 3}};
            for (const auto& triangle : corners) {
                if (!NormalPerVertex) {
                    float n[3] = {0, 0, 0};
                    for (int k : triangle)
                        for (int c = 0; c < 3; ++c) n[c] += p[k][c] / 3;
                    glNormal3fv(n);
                }
                for (int k : triangle) {
                    if (NormalPerVertex) glNormal3fv(p[k]);
                    glVertex3f(p[k][0] * Radius, p[k][1] * Radius, p[k][2] * Radius);
                }
            }
        }
    }
    glEnd();
}

// A texture image of Width x Height texels in GL's client layout (rows padded to 4 bytes), each texel
// of its own colour, so that any texel taken for another shows.
std::vector<std::uint8_t> TexelGrid(int Width, int Height, int Seed)
{
    const int rowBytes = (Width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(rowBytes * Height), 0);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            std::uint8_t* t = &texels[static_cast<std::size_t>(y * rowBytes + x * 3)];
            t[0] = static_cast<std::uint8_t>(40 + (x * 53 + Seed * 31) % 200);
            t[1] = static_cast<std::uint8_t>(40 + (y * 71 + Seed * 17) % 200);
            t[2] = static_cast<std::uint8_t>(((x + y + Seed) % 2) * 200 + 30);
        }
    return texels;
}

// A floor from just in front of the viewer to beyond the far plane, the texture repeated along it.
// Its corners are off the view's axes, so that pixel centres do not fall exactly on texel edges,
// where either texel is right.
void DrawRecedingFloor()
{
    glBegin(GL_POLYGON);
    glNormal3f(0, 1, 0);
    glTexCoord2f(0, 0);
    glVertex3f(-3.13f, -1.07f, -1.02f);
    glTexCoord2f(5.17f, 0);
    glVertex3f(2.91f, -1.07f, -1.02f);
    glTexCoord2f(5.17f, 24.6f);
    glVertex3f(2.91f, -1.07f, -30.3f);
    glTexCoord2f(0, 24.6f);
    glVertex3f(-3.13f, -1.07f, -30.3f);
    glEnd();
}

// A wall at the left, slanting away, as the building's walls are seen along a corridor.
void DrawRecedingWall()
{
    glBegin(GL_POLYGON);
    glNormal3f(1, 0, 0);
    glTexCoord2f(0, 0);
    glVertex3f(-1.53f, -1.07f, -1.47f);
    glTexCoord2f(12.3f, 0);
    glVertex3f(-1.61f, -1.07f, -25.1f);
    glTexCoord2f(12.3f, 3.1f);
    glVertex3f(-1.61f, 2.03f, -25.1f);
    glTexCoord2f(0, 3.1f);
    glVertex3f(-1.53f, 2.03f, -1.47f);
    glEnd();
}

void DrawSquare(float X, float Y, float Half)
{
    glBegin(GL_POLYGON);
    glTexCoord2f(0, 0);
    glVertex3f(X - Half, Y - Half, 0);
    glTexCoord2f(1, 0);
    glVertex3f(X + Half, Y - Half, 0);
    glTexCoord2f(1, 1);
    glVertex3f(X + Half, Y + Half, 0);
    glTexCoord2f(0, 1);
    glVertex3f(X - Half, Y + Half, 0);
    glEnd();
}

std::vector<int> FlatTrianglesTakeTheLastVertexColour()
{
    FlatView();
    ClearTo(0, 0, 0);
    glShadeModel(GL_FLAT);
    glBegin(GL_TRIANGLES);
    glColor3f(1, 0, 0);
    glVertex3f(-0.9f, -0.9f, 0);
    glColor3f(0, 1, 0);
    glVertex3f(0.9f, -0.9f, 0);
    glColor3f(0.2f, 0.4f, 1);
    glVertex3f(0.9f, 0.9f, 0);
    glColor3ub(250, 200, 10);
    glVertex3f(-0.9f, -0.7f, 0);
    glColor3ub(10, 20, 30);
    glVertex3f(0.7f, 0.9f, 0);
    glColor3ub(128, 64, 192);
    glVertex3f(-0.9f, 0.9f, 0);
    // A seventh vertex makes no triangle.
    glColor3f(1, 1, 1);
    glVertex3f(0, 0, 0);
    glEnd();
    return {static_cast<int>(glGetError())};
}

std::vector<int> FlatPolygonTakesTheFirstVertexColour()
{
    FlatView();
    ClearTo(0, 0, 0);
    glShadeModel(GL_FLAT);
    glBegin(GL_POLYGON);
    for (int i = 0; i < 7; ++i) {
        const double angle = 2 * std::numbers::pi * i / 7;
        glColor3f(0.1f + 0.12f * i, 1 - 0.13f * i, 0.5f);
        glVertex3f(static_cast<float>(0.9 * std::cos(angle)), static_cast<float>(0.9 * std::sin(angle)), 0);
    }
    glEnd();
    return {static_cast<int>(glGetError())};
}

// Strips, fans, quads and quad strips, flat: each piece takes its last vertex's colour.
std::vector<int> FlatStripsFansAndQuads()
{
    FlatView();
    ClearTo(0, 0, 0);
    glShadeModel(GL_FLAT);
    const GLenum modes[4] = {GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_QUADS, GL_QUAD_STRIP};
    for (int m = 0; m < 4; ++m) {
        const float left = -0.95f + 0.48f * m;
        glBegin(modes[m]);
        for (int i = 0; i < 8; ++i) {
            glColor3f(0.12f * i, 1 - 0.1f * i, m * 0.3f);
            const float x = modes[m] == GL_TRIANGLE_FAN ? left + 0.2f + 0.2f * std::cos(i * 0.4f)
                            : modes[m] == GL_QUADS      ? left + (i % 4 == 1 || i % 4 == 2 ? 0.4f : 0.0f)
                                                        : left + (i % 2) * 0.4f;
            const float y = modes[m] == GL_TRIANGLE_FAN ? (i == 0 ? 0.0f : 0.8f * std::sin(i * 0.4f) - 0.2f)
                            : modes[m] == GL_QUADS      ? -0.9f + (i / 4) * 0.9f + (i % 4 >= 2 ? 0.8f : 0.0f)
                                                        : -0.9f + (i / 2) * 0.45f;
            glVertex3f(x, y, 0);
        }
        glEnd();
    }
    return {static_cast<int>(glGetError())};
}

std::vector<int> SmoothShadingInterpolatesInPerspective()
{
    PerspectiveView();
    ClearTo(0, 0, 0);
    glShadeModel(GL_SMOOTH);
    glBegin(GL_TRIANGLES);
    glColor3f(1, 0, 0);
    glVertex3f(-2, -1, -1.5f);
    glColor3f(0, 1, 0);
    glVertex3f(2, -1, -1.5f);
    glColor3f(0, 0, 1);
    glVertex3f(0, 2, -12);
    glEnd();
    return {static_cast<int>(glGetError())};
}

// The building's material: ambient and diffuse 5, alpha 0.5, so nearly all of it is white; beside it
// a material above 1 under a dim light, which stays below 1 only if it is taken as given, and one
// below 1 with a specular highlight. The light is given under a turned modelview matrix, which turns
// it too.
std::vector<int> LightingWithMaterialAboveOne()
{
    PerspectiveView();
    ClearTo(0, 0.2f, 0.3f);
    glShadeModel(GL_FLAT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glPushMatrix();
    glRotatef(35, 0, 1, 0);
    const float direction[4] = {1, 1, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    glPopMatrix();
    const float five[4] = {5, 5, 5, 0.5f};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, five);
    glColor3f(1.5f, 0.1f, 0.1f);
    glPushMatrix();
    glTranslatef(-1.3f, 1.1f, -4.5f);
    DrawSphere(0.6f, 10, 14, false);
    glPopMatrix();

    const float dim[4] = {0.25f, 0.25f, 0.25f, 1};
    const float sceneAmbient[4] = {0.05f, 0.05f, 0.05f, 1};
    const float aboveOne[4] = {2.5f, 1.6f, 1.1f, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dim);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sceneAmbient);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, aboveOne);
    glPushMatrix();
    glTranslatef(0.2f, 1.1f, -4.5f);
    DrawSphere(0.6f, 10, 14, false);
    glPopMatrix();

    const float white[4] = {1, 1, 1, 1};
    const float below[4] = {0.15f, 0.3f, 0.6f, 1};
    const float shine[4] = {0.9f, 0.9f, 0.9f, 1};
    const float lightAmbient[4] = {0.1f, 0.05f, 0, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, below);
    glMaterialfv(GL_FRONT, GL_SPECULAR, shine);
    glMaterialf(GL_FRONT, GL_SHININESS, 12);
    glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
    glPushMatrix();
    glTranslatef(0.9f, -0.6f, -4);
    DrawSphere(1.0f, 14, 20, false);
    glPopMatrix();
    // Unlit, the colour 1.5 is clamped to 1.
    glDisable(GL_LIGHTING);
    glPushMatrix();
    glTranslatef(-1.2f, -1.3f, -4);
    DrawSquare(0, 0, 0.5f);
    glPopMatrix();
    return {static_cast<int>(glGetError())};
}

// A sphere squashed by the modelview matrix, with GL_NORMALIZE (left) and without (right), where the
// scaled normals make the lighting brighter and darker. The material is above 1, so the lit colour
// is clamped at some vertices and not at others: interpolated after the clamp, as GL does.
std::vector<int> NormalizeUnderScaledMatrices()
{
    PerspectiveView();
    ClearTo(0, 0, 0);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const float direction[4] = {-0.5f, 1, 2, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    const float grey[4] = {1.3f, 1.1f, 0.9f, 1};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, grey);
    for (int normalize = 1; normalize >= 0; --normalize) {
        if (normalize) glEnable(GL_NORMALIZE);
        else glDisable(GL_NORMALIZE);
        glPushMatrix();
        glTranslatef(normalize ? -1.0f : 1.0f, 0, -4);
        glScalef(0.35f, 1.6f, 0.8f);
        DrawSphere(1, 12, 16, true);
        glPopMatrix();
    }
    return {static_cast<int>(glGetError())};
}

// The program's step images: internal format 3, nearest filters, decal over a lit colour, on a floor
// and a wall receding past the far plane; the image 6 texels wide, so its rows are padded.
std::vector<int> DecalTextureRecedingToTheFarPlane()
{
    PerspectiveView();
    ClearTo(0, 1, 1);
    glShadeModel(GL_FLAT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const float five[4] = {5, 5, 5, 0.5f};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, five);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    const auto floor = TexelGrid(6, 10, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 6, 10, 0, GL_RGB, GL_UNSIGNED_BYTE, floor.data());
    glEnable(GL_TEXTURE_2D);
    DrawRecedingFloor();
    // Unlit, the colour under the decal does not show either.
    glDisable(GL_LIGHTING);
    glColor3f(0.3f, 0.5f, 0.7f);
    const auto wall = TexelGrid(8, 8, 2);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 8, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, wall.data());
    DrawRecedingWall();
    // With an alpha channel, decal mixes the texel over the colour by its alpha.
    std::vector<std::uint8_t> translucent(4 * 4 * 4);
    for (std::size_t i = 0; i < translucent.size(); ++i) translucent[i] = static_cast<std::uint8_t>(i * 37 % 256);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, translucent.data());
    glPushMatrix();
    glTranslatef(1.2f, 0.6f, -3);
    DrawSquare(0, 0, 0.5f);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    return {static_cast<int>(glGetError())};
}

// The model's skin path: GL_RGBA from RGB bytes, linear filters; modulated by an unlit colour, whose
// 1.5 is clamped to 1 before it meets the texel.
std::vector<int> ModulateTextureRecedingToTheFarPlane()
{
    PerspectiveView();
    ClearTo(0.3f, 0.3f, 0.3f);
    glEnable(GL_DEPTH_TEST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const auto image = TexelGrid(16, 8, 3);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 16, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, image.data());
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1.5f, 0.7f, 0.5f);
    DrawRecedingFloor();
    DrawRecedingWall();
    glDisable(GL_TEXTURE_2D);
    return {static_cast<int>(glGetError())};
}

// A list that specifies its own image: calling it makes its image the texture's again, after another
// image was given; a list compiled with GL_COMPILE draws nothing until called; lists call lists; a
// deleted list draws nothing.
std::vector<int> DisplayListHoldsItsImage()
{
    FlatView();
    ClearTo(0, 0, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);
    const auto listImage = TexelGrid(4, 4, 5);
    glNewList(1, GL_COMPILE);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, listImage.data());
    glTranslatef(0.1f, 0, 0);
    DrawSquare(-0.6f, 0.5f, 0.3f);
    glEndList();
    glNewList(2, GL_COMPILE);
    glCallList(1);
    glTranslatef(0, -0.1f, 0);
    glEndList();

    const auto otherImage = TexelGrid(2, 2, 9);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, otherImage.data());
    DrawSquare(0.5f, 0.5f, 0.3f);
    glCallList(1);
    DrawSquare(0.4f, -0.5f, 0.3f);
    glCallList(2);
    glCallList(2);
    glDeleteLists(1, 1);
    glCallList(1);
    glCallList(2);
    DrawSquare(-0.5f, -0.5f, 0.2f);
    glDisable(GL_TEXTURE_2D);
    return {static_cast<int>(glIsList(1)), static_cast<int>(glIsList(2)), static_cast<int>(glGetError())};
}

// Pushes beyond the stack's depth are refused, and so are pops of its last matrix: the squares drawn
// after them show which matrix was in force.
std::vector<int> MatrixStackOverflowAndUnderflow()
{
    FlatView();
    ClearTo(0, 0, 0);
    glColor3f(1, 1, 1);
    std::vector<int> probes;
    GLint value = 0;
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &value);
    probes.push_back(value);
    glGetIntegerv(GL_MAX_PROJECTION_STACK_DEPTH, &value);
    probes.push_back(value);
    glScalef(0.5f, 0.5f, 1);
    for (int i = 0; i < 40; ++i) {
        glPushMatrix();
        glTranslatef(0.05f, 0.04f, 0);
    }
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &value);
    probes.push_back(value);
    probes.push_back(static_cast<int>(glGetError()));
    glColor3f(1, 0.5f, 0);
    DrawSquare(0, 0, 0.1f);
    for (int i = 0; i < 45; ++i) glPopMatrix();
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &value);
    probes.push_back(value);
    probes.push_back(static_cast<int>(glGetError()));
    glColor3f(0, 0.5f, 1);
    DrawSquare(-1, -1, 0.3f);
    glMatrixMode(GL_PROJECTION);
    for (int i = 0; i < 33; ++i) glPushMatrix();
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &value);
    probes.push_back(value);
    probes.push_back(static_cast<int>(glGetError()));
    glMatrixMode(GL_MODELVIEW);
    probes.push_back(static_cast<int>(glGetError()));
    return probes;
}

// Two triangles through each other: where each is nearer it is seen; with the test off the last
// drawn covers.
std::vector<int> DepthTestKeepsTheNearer()
{
    PerspectiveView();
    ClearTo(0, 0, 0);
    glEnable(GL_DEPTH_TEST);
    glBegin(GL_TRIANGLES);
    glColor3f(1, 0, 0);
    glVertex3f(-1.5f, -1, -2);
    glVertex3f(1.5f, -1, -6);
    glVertex3f(0, 1.5f, -4);
    glColor3f(0, 1, 0);
    glVertex3f(-1.5f, -1, -6);
    glVertex3f(1.5f, -1, -2);
    glVertex3f(0, 1.2f, -4);
    glEnd();
    glDisable(GL_DEPTH_TEST);
    glColor3f(0, 0, 1);
    glPushMatrix();
    glTranslatef(1.2f, 1.2f, -8);
    DrawSquare(0, 0, 0.8f);
    glPopMatrix();
    return {static_cast<int>(glGetError())};
}

// GL's default minifying filter wants mipmaps, which the image lacks, and an image of no texels
// cannot be sampled: both draw as if texturing were off.
std::vector<int> IncompleteTextureDrawsUntextured()
{
    FlatView();
    ClearTo(0, 0, 0);
    glColor3f(0.8f, 0.3f, 0.1f);
    const auto image = TexelGrid(4, 4, 7);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, image.data());
    glEnable(GL_TEXTURE_2D);
    DrawSquare(-0.5f, 0, 0.4f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    DrawSquare(0.5f, 0.5f, 0.3f);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 0, 0, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    DrawSquare(0.5f, -0.5f, 0.3f);
    glDisable(GL_TEXTURE_2D);
    return {static_cast<int>(glGetError())};
}

// A clear inside the scissor box only, with a clear colour above 1 clamped.
std::vector<int> ScissoredClear()
{
    FlatView();
    ClearTo(0.2f, 0.1f, 0);
    glScissor(20, 30, 50, 40);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 1, 1.75f, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 0);
    DrawSquare(0, 0, 0.8f);
    glDisable(GL_SCISSOR_TEST);
    return {static_cast<int>(glGetError())};
}
// The matrices the program's kinds of calls leave, to a millionth: turns about the axes and about a
// slanted axis, scales, translations, GLU's perspective and a multiplied matrix. (Today the layer's
// are Mesa's to the bit; the rounding of Mesa's arithmetic is not what is tested.)
std::vector<int> MatricesAsMesaComputesThem()
{
    FlatView();
    ClearTo(0, 0, 0);
    std::vector<int> millionths;
    const auto read = [&](GLenum Which) {
        GLfloat m[16];
        glGetFloatv(Which, m);
        for (float value : m) millionths.push_back(static_cast<int>(std::lround(value * 1048576.0)));
    };
    glMatrixMode(GL_PROJECTION);
    gluPerspective(60.0, 701.0 / 484.0, 1.0, 20.0);
    read(GL_PROJECTION_MATRIX);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(0, 0, -5);
    glRotatef(90, 1, 0, 0);
    glRotatef(180, 0, 1, 0);
    glScalef(4, 4, 4);
    glRotatef(-35, 0, 0, 1);
    read(GL_MODELVIEW_MATRIX);
    glRotatef(33, 1, 2, 3);
    glScalef(0.6f, 0.6f, 0.6f);
    glTranslatef(1.5f, -2.25f, 0.1f);
    read(GL_MODELVIEW_MATRIX);
    const GLfloat shear[16] = {1, 0.5f, 0, 0, 0, 1, 0.25f, 0, 0.1f, 0, 1, 0, 3, 2, 1, 1};
    glMultMatrixf(shear);
    read(GL_MODELVIEW_MATRIX);
    millionths.push_back(static_cast<int>(glGetError()));
    return millionths;
}

// A light at a point near the surfaces, an emitting material, and a frustum given by its planes
// with the view loaded as a whole matrix.
std::vector<int> PositionalLightAndEmission()
{
    glViewport(0, 0, SceneSize, SceneSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.6, 0.5, -0.55, 0.55, 1, 15);
    glMatrixMode(GL_MODELVIEW);
    const GLfloat view[16] = {1, 0, 0, 0, 0, 0.92f, 0.39f, 0, 0, -0.39f, 0.92f, 0, 0.2f, -0.1f, -4.5f, 1};
    glLoadMatrixf(view);
    ClearTo(0.1f, 0.1f, 0.1f);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const float nearby[4] = {0.3f, 0.9f, 1.2f, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, nearby);
    const float material[4] = {0.2f, 0.5f, 0.8f, 1};
    const float glow[4] = {0.25f, 0.05f, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, material);
    glMaterialfv(GL_FRONT, GL_EMISSION, glow);
    // The back's material is never seen without two-sided lighting.
    const float hidden[4] = {1, 0, 0, 1};
    glMaterialfv(GL_BACK, GL_DIFFUSE, hidden);
    DrawSphere(0.9f, 16, 24, true);
    // Triangles, not a quad: how a smooth quad is cut in two is each implementation's own.
    glBegin(GL_TRIANGLES);
    glNormal3f(0, 1, 0);
    const float floor[6][3] = {{-3, -1, 2}, {3, -1, 2}, {3, -1, -6}, {-3, -1, 2}, {3, -1, -6}, {-3, -1, -6}};
    for (const auto& corner : floor) glVertex3fv(corner);
    glEnd();
    return {static_cast<int>(glIsEnabled(GL_LIGHTING)), static_cast<int>(glIsEnabled(GL_NORMALIZE)),
            static_cast<int>(glGetError())};
}

// GL_REPLACE, edges clamped outside [0, 1], rows of single bytes (5 texels a row, no padding), an
// orthographic view, and a list drawn as it is compiled (GL_COMPILE_AND_EXECUTE) under names that
// glGenLists gives.
std::vector<int> ReplaceClampedImageInAListDrawnAtOnce()
{
    glViewport(0, 0, SceneSize, SceneSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 4, 0, 4, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ClearTo(0, 0, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> image(5 * 3 * 3);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(30 + i * 41 % 220);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 5, 3, 0, GL_RGB, GL_UNSIGNED_BYTE, image.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    const GLuint lists = glGenLists(2);
    glNewList(lists, GL_COMPILE_AND_EXECUTE);
    glColor3f(0.2f, 0.9f, 0.2f);
    glBegin(GL_QUADS);
    glTexCoord2f(-0.5f, -0.3f);
    glVertex2f(0.2f, 0.2f);
    glTexCoord2f(1.6f, -0.3f);
    glVertex2f(1.9f, 0.2f);
    glTexCoord2f(1.6f, 1.4f);
    glVertex2f(1.9f, 1.9f);
    glTexCoord2f(-0.5f, 1.4f);
    glVertex2f(0.2f, 1.9f);
    glEnd();
    glEndList();
    glTranslated(2, 2, 0);
    glRotated(15, 0, 0, 1);
    glScaled(0.8, 0.9, 1);
    glCallList(lists);
    glDisable(GL_TEXTURE_2D);
    return {static_cast<int>(glIsList(lists)), static_cast<int>(glIsList(lists + 1)),
            static_cast<int>(glIsList(lists + 2)), static_cast<int>(glGetError())};
}

// The errors GL sets for calls it refuses, each read back as it happens; only the first of two is kept.
std::vector<int> ErrorsAsGLSetsThem()
{
    FlatView();
    ClearTo(0, 0, 0);
    std::vector<int> errors;
    const auto read = [&] { errors.push_back(static_cast<int>(glGetError())); };
    glBegin(GL_TRIANGLES);
    glEnable(GL_DEPTH_TEST);
    glPushMatrix();
    glEnd();
    read();
    glEnd();
    read();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    read();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, 0x1234);
    read();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_LINEAR);
    read();
    const std::uint8_t texel[4] = {1, 2, 3, 4};
    glTexImage2D(GL_TEXTURE_2D, 0, 3, -1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
    read();
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 1, 1, 0, GL_RGB, GL_FLOAT + 100, texel);
    read();
    glNewList(0, GL_COMPILE);
    read();
    glEndList();
    read();
    glNewList(5, 0x1234);
    read();
    glNewList(5, GL_COMPILE);
    glNewList(6, GL_COMPILE);
    read();
    glEndList();
    glMatrixMode(0x1234);
    read();
    glShadeModel(GL_LINEAR);
    read();
    glEnable(0x1234);
    read();
    glViewport(0, 0, -1, 4);
    read();
    glClear(0x1);
    read();
    glDeleteLists(1, -1);
    read();
    glPopMatrix();
    glShadeModel(0);
    read();
    read();
    return errors;
}

}  // namespace

const std::vector<Scene>& Scenes()
{
    static const std::vector<Scene> scenes = {
        {"FlatTrianglesTakeTheLastVertexColour", FlatTrianglesTakeTheLastVertexColour, 0, 4},
        {"FlatPolygonTakesTheFirstVertexColour", FlatPolygonTakesTheFirstVertexColour, 0, 8},
        {"FlatStripsFansAndQuads", FlatStripsFansAndQuads, 0, 4},
        {"SmoothShadingInterpolatesInPerspective", SmoothShadingInterpolatesInPerspective, 0, 4},
        {"LightingWithMaterialAboveOne", LightingWithMaterialAboveOne, 0, 26},
        {"NormalizeUnderScaledMatrices", NormalizeUnderScaledMatrices, 0, 18},
        {"DecalTextureRecedingToTheFarPlane", DecalTextureRecedingToTheFarPlane, 0, 4},
        {"ModulateTextureRecedingToTheFarPlane", ModulateTextureRecedingToTheFarPlane, 0, 4},
        {"DisplayListHoldsItsImage", DisplayListHoldsItsImage, 0, 4},
        {"MatrixStackOverflowAndUnderflow", MatrixStackOverflowAndUnderflow, 0, 4},
        {"DepthTestKeepsTheNearer", DepthTestKeepsTheNearer, 0, 4},
        {"IncompleteTextureDrawsUntextured", IncompleteTextureDrawsUntextured, 0, 4},
        {"ScissoredClear", ScissoredClear, 0, 4},
        {"ErrorsAsGLSetsThem", ErrorsAsGLSetsThem, 0, 4},
        {"MatricesAsMesaComputesThem", MatricesAsMesaComputesThem, 0, 4},
        {"PositionalLightAndEmission", PositionalLightAndEmission, 0, 4},
        {"ReplaceClampedImageInAListDrawnAtOnce", ReplaceClampedImageInAListDrawnAtOnce, 0, 4},
    };
    return scenes;
}

}  // namespace FIXEDGL_SCENES_NAMESPACE

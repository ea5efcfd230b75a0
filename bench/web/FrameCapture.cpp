// Captures the triangles of one frame of the start-up view, as Mesa transforms, lights and clips
// them, for the floor page of the page benchmark (floor.html): the same triangles drawn from buffers
// made once. Mesa's feedback mode gives every polygon in window coordinates with its lit colour and
// texture coordinates, the display lists' included; which bitmap textures it comes from pass-through
// markers that the image preparations and the texturing switches leave in the stream (in the lists
// too, as they are compiled).
//
// Usage: frame_capture <asset folder> <width> <height> <out.json>
// The JSON holds the size, the bitmaps, the vertices (x, y, z in normalised device coordinates,
// r, g, b, a, s, t: nine numbers each, three a triangle) and the runs of triangles that share a
// bitmap, in the frame's order ("image": its index, or -1 untextured).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "app/Unit1.h"
#include "bench/support/OffscreenForm.h"
#include "models/TextureGL.h"
#include "platform/Application.h"
#include "platform/FileNames.h"
#include "scene/SceneState.h"

namespace {
// The bitmaps the frame prepares, and the skin, by the marker's number.
const std::vector<std::string> Images = {"Копия Ступенька2.bmp", "ступен2.bmp", "Дверь.bmp", "Дверь6.bmp",
                                         "Безымянный2.bmp", "дверь6.bmp", "Копия Дверь6.bmp",
                                         "post-51-11520725011.bmp", "123321.bmp", "casual02_m_251.bmp"};
const int SkinImage = static_cast<int>(Images.size()) - 1;
constexpr GLfloat TexturingOn = 1000;
constexpr GLfloat TexturingOff = 1001;

int ImageNumber(const std::string& FileName)
{
    for (std::size_t i = 0; i < Images.size(); ++i)
        if (Images[i] == FileName) return static_cast<int>(i);
    return -1;
}

void MarkPreparedImage(const std::string& FileName, const std::function<void()>& Prepare)
{
    glPassThrough(static_cast<GLfloat>(ImageNumber(FileName)));
    Prepare();
}

void MarkAppliedSkin(const TTextureGL&, const std::function<void()>& Apply)
{
    glPassThrough(static_cast<GLfloat>(SkinImage));
    Apply();
}
}  // namespace

// The texturing switches, marked by wrapping the GL functions at link time.
extern "C" {
void __real_glEnable(GLenum Capability);
void __real_glDisable(GLenum Capability);

void __wrap_glEnable(GLenum Capability)
{
    if (Capability == GL_TEXTURE_2D) glPassThrough(TexturingOn);
    __real_glEnable(Capability);
}

void __wrap_glDisable(GLenum Capability)
{
    if (Capability == GL_TEXTURE_2D) glPassThrough(TexturingOff);
    __real_glDisable(Capability);
}
}

namespace {
// In feedback mode with GL_3D_COLOR_TEXTURE: x, y, z, then RGBA, then s, t, r, q.
constexpr int FeedbackVertexSize = 11;
constexpr int VertexSize = 9;

struct TRun {
    int Image;
    std::size_t First;
    std::size_t Count;
};

struct TCapture {
    int Width, Height;
    std::vector<float> Vertices;
    std::vector<TRun> Runs;
    std::size_t Undefined = 0;
};

// Mesa's feedback now and then gives a colour component as NaN (a few in some runs, none in
// others); such a value is written as 0, and counted.
float Defined(TCapture& Capture, float Value)
{
    if (std::isfinite(Value)) return Value;
    ++Capture.Undefined;
    return 0;
}

void AddVertex(TCapture& Capture, const GLfloat* V)
{
    const float ndc[3] = {2 * V[0] / Capture.Width - 1, 2 * V[1] / Capture.Height - 1, 2 * V[2] - 1};
    Capture.Vertices.insert(Capture.Vertices.end(), ndc, ndc + 3);
    for (int i = 3; i < 9; ++i) Capture.Vertices.push_back(Defined(Capture, V[i]));
}

void AddTriangle(TCapture& Capture, int Image, const GLfloat* A, const GLfloat* B, const GLfloat* C)
{
    if (Capture.Runs.empty() || Capture.Runs.back().Image != Image)
        Capture.Runs.push_back({Image, Capture.Vertices.size() / VertexSize, 0});
    AddVertex(Capture, A);
    AddVertex(Capture, B);
    AddVertex(Capture, C);
    Capture.Runs.back().Count += 3;
}

// Walks the feedback tokens: polygons become fans of triangles with the bitmap in force; lines,
// points and the label's bitmap are not the frame's triangles and are passed over.
bool ReadFeedback(const std::vector<GLfloat>& Buffer, std::size_t Size, TCapture& Capture)
{
    int image = -1;
    bool textured = false;
    std::size_t at = 0;
    while (at < Size) {
        const auto token = static_cast<GLint>(Buffer[at++]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            const GLfloat marker = Buffer[at++];
            if (marker == TexturingOn) textured = true;
            else if (marker == TexturingOff) textured = false;
            else image = static_cast<int>(marker);
        } else if (token == GL_POLYGON_TOKEN) {
            const auto corners = static_cast<std::size_t>(Buffer[at++]);
            const GLfloat* first = &Buffer[at];
            for (std::size_t corner = 2; corner < corners; ++corner)
                AddTriangle(Capture, textured ? image : -1, first, first + (corner - 1) * FeedbackVertexSize,
                            first + corner * FeedbackVertexSize);
            at += corners * FeedbackVertexSize;
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            at += FeedbackVertexSize;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            at += 2 * FeedbackVertexSize;
        } else {
            std::fprintf(stderr, "frame_capture: unknown feedback token %d\n", token);
            return false;
        }
    }
    return true;
}

void WriteJson(const TCapture& Capture, const std::string& Path)
{
    std::ofstream out(Path);
    out << "{\"width\":" << Capture.Width << ",\"height\":" << Capture.Height << ",\"images\":[";
    // By the names the folder has them under, which a server gives by those names alone.
    for (std::size_t i = 0; i < Images.size(); ++i)
        out << (i ? "," : "") << '"' << std::filesystem::path(ResolveFileName(Images[i])).filename().string() << '"';
    out << "],\"runs\":[";
    for (std::size_t i = 0; i < Capture.Runs.size(); ++i)
        out << (i ? "," : "") << "{\"image\":" << Capture.Runs[i].Image << ",\"first\":" << Capture.Runs[i].First
            << ",\"count\":" << Capture.Runs[i].Count << '}';
    out << "],\"vertices\":[";
    for (std::size_t i = 0; i < Capture.Vertices.size(); ++i) out << (i ? "," : "") << Capture.Vertices[i];
    out << "]}\n";
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: frame_capture <asset folder> <width> <height> <out.json>\n");
        return 2;
    }
    const std::string out = std::filesystem::absolute(argv[4]).string();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    PrepareImageHook = MarkPreparedImage;
    TextureApplyHook = MarkAppliedSkin;
    std::filesystem::current_path(argv[1]);
    Application->Initialize();
    TCapture capture{std::atoi(argv[2]), std::atoi(argv[3]), {}, {}};
    std::unique_ptr<TfrmGL> form = MakeForm(capture.Width, capture.Height);
    form->Timer6Timer(form.get());
    form->Paint();

    std::vector<GLfloat> buffer(16 * 1024 * 1024);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    form->Paint();
    const GLint size = glRenderMode(GL_RENDER);
    if (size < 0) {
        std::fprintf(stderr, "frame_capture: the frame does not fit the feedback buffer\n");
        return 1;
    }
    if (!ReadFeedback(buffer, static_cast<std::size_t>(size), capture)) return 1;
    WriteJson(capture, out);
    std::printf("frame_capture: %zu triangles in %zu runs, %d x %d, into %s (%zu undefined values written as 0)\n",
                capture.Vertices.size() / VertexSize / 3, capture.Runs.size(), capture.Width, capture.Height,
                out.c_str(), capture.Undefined);
    form->DoDestroy();
    Application->MainForm = nullptr;
    return 0;
}

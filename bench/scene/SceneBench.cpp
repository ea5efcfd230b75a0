// Frames of the real FormPaint, offscreen on Mesa, at 1280 x 720 and 1920 x 1080.
//
// For each size it prints the median time of a frame (Paint, then glFinish so the rendering is done)
// and frames per second, for:
//   real      the program as it is: 11 bitmaps read, decoded and uploaded, 49 list calls each
//             specifying its recorded image again, the skin uploaded from memory;
//   resident  the same geometry with every image already resident as a texture object: the image
//             specifications become texture binds (also inside the recompiled lists): the floor.
// and the real frame's median split into: file read, decode (bitmap to rows), upload (glTexImage2D of
// PrepareImage and of the skin), list calls (the image specified again from list memory and the step or
// door drawn), and the rest (immediate-mode drawing, the model, the clear and the swap).
// Calls are timed on the calling thread; the software renderer may finish earlier drawing inside a
// later call that must wait for it (an image replaced while earlier drawing still samples it).
// Real and resident frames alternate in blocks of 20 so that both meet the same load; on a shared
// machine run it more than once.
//
// Usage: scene_bench [asset folder] [frames]   (default: the build's asset folder, 300 frames)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "app/Unit1.h"
#include "bench/support/Figures.h"
#include "bench/support/OffscreenForm.h"
#include "models/Mesh.h"
#include "models/TextureGL.h"
#include "platform/Application.h"
#include "platform/FileNames.h"
#include "scene/SceneState.h"

namespace {
using Clock = std::chrono::steady_clock;
double Milliseconds(Clock::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

bool Resident = false;
std::map<std::string, GLuint> ResidentImages;
GLuint ResidentSkin = 0;

// Time spent in each part during the current frame, in milliseconds.
struct TParts { double Prepare = 0, Read = 0, PrepareUpload = 0, SkinUpload = 0, Lists = 0; };
TParts Frame;
int PrepareDepth = 0;  // inside PrepareImage, so its upload is told from a list's

// In resident frames an image's preparation is a bind of its texture object; in real ones it is
// timed, and its upload told from a list's.
void PrepareImageTimedOrResident(const std::string& FileName, const std::function<void()>& Prepare)
{
    if (Resident) {
        glBindTexture(GL_TEXTURE_2D, ResidentImages.at(FileName));
        return;
    }
    const auto start = Clock::now();
    ++PrepareDepth;
    Prepare();
    --PrepareDepth;
    Frame.Prepare += Milliseconds(Clock::now() - start);
}

void ApplyTextureOrResident(const TTextureGL&, const std::function<void()>& Apply)
{
    if (!Resident) {
        Apply();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, ResidentSkin);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glEnable(GL_TEXTURE_2D);
}

// A file is read by opening it and reading its start, once or more.
int TimedRead(const std::function<int()>& Read)
{
    const auto start = Clock::now();
    const int result = Read();
    Frame.Read += Milliseconds(Clock::now() - start);
    return result;
}
}  // namespace

// The program's own uploads and list calls, timed by their C names at link time.
extern "C" {
void __real_glTexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
void __real_glCallList(GLuint List);

void __wrap_glTexImage2D(GLenum Target, GLint Level, GLint Internal, GLsizei Width, GLsizei Height, GLint Border,
                         GLenum Format, GLenum Type, const void* Pixels)
{
    const auto start = Clock::now();
    __real_glTexImage2D(Target, Level, Internal, Width, Height, Border, Format, Type, Pixels);
    (PrepareDepth > 0 ? Frame.PrepareUpload : Frame.SkinUpload) += Milliseconds(Clock::now() - start);
}

void __wrap_glCallList(GLuint List)
{
    const auto start = Clock::now();
    __real_glCallList(List);
    Frame.Lists += Milliseconds(Clock::now() - start);
}
}

namespace {
const char* const Images[] = {"Копия Ступенька2.bmp", "ступен2.bmp", "Дверь.bmp", "Дверь6.bmp", "Безымянный2.bmp",
                              "дверь6.bmp", "Копия Дверь6.bmp", "post-51-11520725011.bmp", "123321.bmp"};

// Every image once into a texture object of its own, with the linear filters the real frame ends up
// with. The skin's object is made from the model texture's own buffer. Called while Resident is off,
// so the preparations and the skin's upload are the program's own.
void MakeImagesResident()
{
    for (const char* name : Images) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        PrepareImage(name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        ResidentImages[name] = texture;
    }
    glGenTextures(1, &ResidentSkin);
    glBindTexture(GL_TEXTURE_2D, ResidentSkin);
    SkinTexture->Apply();
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ForgetResidentImages()
{
    for (const auto& [name, texture] : ResidentImages) glDeleteTextures(1, &texture);
    glDeleteTextures(1, &ResidentSkin);
    ResidentImages.clear();
    ResidentSkin = 0;
}

// Switches between the real frame and the resident one; the lists are compiled again, so that they
// bind a texture object instead of specifying their image, or the other way round.
void UseResidentImages(TfrmGL& Form, bool Value)
{
    Resident = Value;
    glBindTexture(GL_TEXTURE_2D, 0);
    Form.Init();
}

struct TSamples { std::vector<double> Total, Read, Decode, Upload, Lists, Rest; };

void DrawFrames(TfrmGL& Form, int Frames, TSamples& Samples)
{
    for (int i = 0; i < 3; ++i) {  // settle after the switch
        Form.Paint();
        glFinish();
    }
    for (int i = 0; i < Frames; ++i) {
        Frame = {};
        const auto start = Clock::now();
        Form.Paint();
        glFinish();
        const double ms = Milliseconds(Clock::now() - start);
        Samples.Total.push_back(ms);
        Samples.Read.push_back(Frame.Read);
        Samples.Decode.push_back(Frame.Prepare - Frame.Read - Frame.PrepareUpload);
        Samples.Upload.push_back(Frame.PrepareUpload + Frame.SkinUpload);
        Samples.Lists.push_back(Frame.Lists);
        Samples.Rest.push_back(ms - Frame.Prepare - Frame.SkinUpload - Frame.Lists);
    }
}
// Whether the drawable really takes the whole size: a cleared far corner reads back the clear colour.
bool DrawableCovers(int Width, int Height)
{
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char corner[4] = {0, 0, 0, 0};
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    glReadBuffer(doubleBuffered ? GL_BACK : GL_FRONT);
    glReadPixels(Width - 1, Height - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
    return corner[0] == 255 && corner[1] == 0;
}
}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    PrepareImageHook = PrepareImageTimedOrResident;
    TextureApplyHook = ApplyTextureOrResident;
    DataFileReadHook = TimedRead;
    const char* fromEnvironment = std::getenv("WALKTHROUGH_ASSETS");
    const std::string assets = argc > 1 && *argv[1] ? argv[1] : fromEnvironment ? fromEnvironment : WALKTHROUGH_ASSET_DIR;
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
    std::filesystem::current_path(assets);
    Application->Initialize();

    // Real and resident frames alternate in blocks, so that both see the same load of the machine.
    constexpr int block = 20;
    const struct { int Width, Height; } sizes[] = {{1280, 720}, {1920, 1080}};
    for (const auto& size : sizes) {
        std::unique_ptr<TfrmGL> form = MakeForm(size.Width, size.Height);
        if (!AnimatedMesh || !SofaMesh || !SkinTexture) {
            std::fprintf(stderr, "scene_bench: start-up did not load the models and skin from %s\n", assets.c_str());
            return 1;
        }
        if (form->ClientWidth() != size.Width || form->ClientHeight() != size.Height ||
            !DrawableCovers(size.Width, size.Height)) {
            std::fprintf(stderr, "scene_bench: no drawable of %d x %d\n", size.Width, size.Height);
            return 1;
        }
        if (&size == &sizes[0])
            std::printf("scene_bench: %d frames a run, assets %s, renderer %s\n", frames, assets.c_str(),
                        reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        MakeImagesResident();
        TSamples real, floor;
        for (int done = 0; done < frames; done += block) {
            const int count = std::min(block, frames - done);
            UseResidentImages(*form, false);
            DrawFrames(*form, count, real);
            UseResidentImages(*form, true);
            DrawFrames(*form, count, floor);
        }
        UseResidentImages(*form, false);
        ForgetResidentImages();

        const double realMs = Median(real.Total), floorMs = Median(floor.Total);
        std::printf("%d x %d\n", size.Width, size.Height);
        std::printf("  real      median %7.2f ms  %6.1f fps\n", realMs, 1000.0 / realMs);
        std::printf("  resident  median %7.2f ms  %6.1f fps   real / resident = %.2f\n", floorMs, 1000.0 / floorMs,
                    realMs / floorMs);
        std::printf("  real frame, median of each part: read %.2f ms, decode %.2f ms, upload %.2f ms, "
                    "list calls %.2f ms, rest (drawing, models, clear, swap) %.2f ms\n",
                    Median(real.Read), Median(real.Decode), Median(real.Upload), Median(real.Lists),
                    Median(real.Rest));
        std::printf("  resident frame: list calls %.2f ms, rest %.2f ms\n", Median(floor.Lists), Median(floor.Rest));
        form->DoDestroy();
        Application->MainForm = nullptr;
    }
    return 0;
}

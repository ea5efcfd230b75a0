// Models and textures benchmark: prints figures, checks nothing.
//
// 1. Reads a generated ".gms" model of at least 50 MB with TGLMultyMesh::LoadFromFile and prints its
//    throughput, then parses the same geometry written as a Wavefront OBJ file with tinyobjloader.
//    Both files are read once before timing, so both come from the page cache; the best of ten
//    runs is printed.
// 2. Times PrepareImage on a 256 x 256 24-bit bitmap, whole and split into its read, decode and
//    upload, on Mesa's software renderer behind SDL's offscreen driver.
//
// Usage: models_bench [folder in which to make the folder of generated files, default: the system's
// temporary folder]. MODELS_BENCH_KEEP=1 keeps the generated files, and prints where they are.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <GL/gl.h>
#include <tiny_obj_loader.h>

#include "assets/Bitmap.h"
#include "bench/support/Figures.h"
#include "models/GmsWriter.h"
#include "models/Mesh.h"
#include "models/TextOutput.h"
#include "models/TextureGL.h"
#include "platform/Bitmap.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestFiles.h"

namespace {

double Best(int Runs, const std::function<void()>& Run)
{
    double best = 1e300;
    for (int i = 0; i < Runs; ++i) best = std::min(best, Seconds(Run));
    return best;
}

// Median of many runs, for the short PrepareImage steps.
double MedianSeconds(int Runs, const std::function<void()>& Run)
{
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) times.push_back(Seconds(Run));
    return Median(std::move(times));
}

void Append(std::string& Out, float Value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::fixed, 6).ptr;
    Out.append(buffer, end);
}

void AppendInt(std::string& Out, long Value)
{
    char buffer[24];
    Out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, Value).ptr);
}

void Triple(std::string& Out, const char* Prefix, float X, float Y, float Z)
{
    Out += Prefix;
    Append(Out, X);
    Out += ' ';
    Append(Out, Y);
    Out += ' ';
    Append(Out, Z);
    Out += '\n';
}

// A torus of Rings x Sides vertices whose tube swells from frame to frame: the same kind of model the
// program animates.
struct Geometry {
    int Rings, Sides, Frames;
    int Vertices() const { return Rings * Sides; }
    int Faces() const { return 2 * Rings * Sides; }
    int Index(int Ring, int Side) const { return (Ring % Rings) * Sides + Side % Sides; }
    void Vertex(int Frame, int Ring, int Side, float* Position, float* Normal) const
    {
        const float u = 6.2831853f * Ring / Rings, v = 6.2831853f * Side / Sides;
        const float tube = 0.3f + 0.1f * Frame / Frames;
        Normal[0] = std::cos(v) * std::cos(u);
        Normal[1] = std::cos(v) * std::sin(u);
        Normal[2] = std::sin(v);
        Position[0] = (1.0f + tube * std::cos(v)) * std::cos(u);
        Position[1] = (1.0f + tube * std::cos(v)) * std::sin(u);
        Position[2] = tube * std::sin(v);
    }
    template <class Emit>
    void ForEachFace(Emit Face) const
    {
        for (int r = 0; r < Rings; ++r)
            for (int s = 0; s < Sides; ++s) {
                Face(Index(r, s), Index(r + 1, s), Index(r + 1, s + 1));
                Face(Index(r, s), Index(r + 1, s + 1), Index(r, s + 1));
            }
    }
};

// The frames as the program's ".gms" writer writes them; each face's normal is that of its first corner.
std::string GmsText(const Geometry& G)
{
    TGmsModel model;
    for (int frame = 0; frame < G.Frames; ++frame) {
        TGmsFrame& f = model.Frames.emplace_back();
        for (int r = 0; r < G.Rings; ++r)
            for (int s = 0; s < G.Sides; ++s) {
                float p[3], n[3];
                G.Vertex(frame, r, s, p, n);
                f.Vertices.push_back({p[0], p[1], p[2]});
                f.VertexNormals.push_back({n[0], n[1], n[2]});
            }
        G.ForEachFace([&](int a, int b, int c) {
            f.Faces.push_back({a, b, c});
            f.FaceNormals.push_back(f.VertexNormals[a]);
        });
    }
    for (int r = 0; r < G.Rings; ++r)
        for (int s = 0; s < G.Sides; ++s) model.TexVertices.push_back({float(r) / G.Rings, float(s) / G.Sides, 0.0f});
    G.ForEachFace([&](int a, int b, int c) { model.TexFaces.push_back({a, b, c}); });
    model.TexturePresent = true;
    TStringOutput out;
    WriteGms(model, out);
    return out.Text();
}

// The same frames as OBJ objects: positions, vertex normals, texture coordinates and faces that use
// all three. OBJ has no face normals, so that block of the ".gms" file has no counterpart.
std::string ObjText(const Geometry& G)
{
    std::string out;
    for (int r = 0; r < G.Rings; ++r)
        for (int s = 0; s < G.Sides; ++s) Triple(out, "vt ", float(r) / G.Rings, float(s) / G.Sides, 0.0f);
    for (int frame = 0; frame < G.Frames; ++frame) {
        out += "o frame";
        AppendInt(out, frame);
        out += '\n';
        std::string normals;
        for (int r = 0; r < G.Rings; ++r)
            for (int s = 0; s < G.Sides; ++s) {
                float p[3], n[3];
                G.Vertex(frame, r, s, p, n);
                Triple(out, "v ", p[0], p[1], p[2]);
                Triple(normals, "vn ", n[0], n[1], n[2]);
            }
        out += normals;
        const long base = static_cast<long>(frame) * G.Vertices() + 1;
        G.ForEachFace([&](int a, int b, int c) {
            out += 'f';
            for (int corner : {a, b, c}) {
                out += ' ';
                AppendInt(out, base + corner);
                out += '/';
                AppendInt(out, corner + 1);
                out += '/';
                AppendInt(out, base + corner);
            }
            out += '\n';
        });
    }
    return out;
}

void ModelReading(const TempFolder& Folder)
{
    const Geometry geometry{256, 128, 10};
    const std::string gms = GmsText(geometry);
    const std::string obj = ObjText(geometry);
    const std::string gmsPath = Folder.Write("bench-model.gms", gms);
    const std::string objPath = Folder.Write("bench-model.obj", obj);
    const double gmsMB = gms.size() / 1e6, objMB = obj.size() / 1e6;

    std::size_t faces = 0;
    const auto loadGms = [&] {
        TGLMultyMesh model;
        model.LoadFromFile(gmsPath, [](const std::string& Message) { std::printf("%s\n", Message.c_str()); });
        faces = model.Meshes->size() * model.Meshes->front()->Faces.size();
    };
    std::size_t objFaces = 0;
    const auto loadObj = [&] {
        tinyobj::ObjReader reader;
        tinyobj::ObjReaderConfig config;
        config.triangulate = false;
        if (!reader.ParseFromFile(objPath, config)) std::fprintf(stderr, "tinyobjloader: %s\n", reader.Error().c_str());
        objFaces = 0;
        for (const auto& shape : reader.GetShapes()) objFaces += shape.mesh.num_face_vertices.size();
    };
    loadGms();
    loadObj();
    const double gmsSeconds = Best(10, loadGms);
    const double objSeconds = Best(10, loadObj);

    std::printf("Model reading: %d frames of %d vertices and %d faces, with texture coordinates\n", geometry.Frames,
                geometry.Vertices(), geometry.Faces());
    std::printf("  .gms  TGLMultyMesh::LoadFromFile  %7.1f MB  %8.1f ms  %7.1f MB/s  (%zu faces)\n", gmsMB,
                gmsSeconds * 1e3, gmsMB / gmsSeconds, faces);
    std::printf("  .obj  tinyobjloader %-13s  %7.1f MB  %8.1f ms  %7.1f MB/s  (%zu faces)\n", "ObjReader", objMB,
                objSeconds * 1e3, objMB / objSeconds, objFaces);
    std::printf("  throughput ratio .gms / .obj: %.2f;  time ratio for the same geometry (obj / gms): %.2f\n",
                (gmsMB / gmsSeconds) / (objMB / objSeconds), objSeconds / gmsSeconds);

}

// 256 x 256 pixels, each unlike its neighbours, written by the asset generator's bitmap writer.
std::string Bitmap256()
{
    TRgbImage image(256, 256);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) image.At(x, y) = Rgb(x ^ y, y, x);
    const std::vector<std::uint8_t> file = EncodeBmp24(image);
    return {file.begin(), file.end()};
}

void ImagePreparation(const TempFolder& Folder)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<GLTestContext> context;
    try {
        context = std::make_unique<GLTestContext>();
    } catch (const std::runtime_error& Error) {
        std::printf("PrepareImage: no OpenGL context (%s); skipped\n", Error.what());
        return;
    }

    const std::string path = Folder.Write("bench-256.bmp", Bitmap256());
    const int runs = 500;
    PrepareImage(path);
    glFinish();
    const double whole = MedianSeconds(runs, [&] {
        PrepareImage(path);
        glFinish();
    });
    // The frame names some files in another case than they have on disk: "Дверь6.bmp" is "дверь6.bmp".
    const std::string otherCase = Folder.Path("BENCH-256.BMP");
    const double wholeOtherCase = MedianSeconds(runs, [&] {
        PrepareImage(otherCase);
        glFinish();
    });
    TFileBytes bytes;
    const double read = MedianSeconds(runs, [&] { bytes = ReadBitmapFile(path); });
    TBitmapRGB image;
    const double decode = MedianSeconds(runs, [&] { image = DecodeBitmap(bytes.View(), TRowOrder::BottomRowFirst); });
    const double upload = MedianSeconds(runs, [&] {
        glTexImage2D(GL_TEXTURE_2D, 0, 3, image.Width, image.Height, 0, GL_RGB, GL_UNSIGNED_BYTE, image.Pixels.data());
        glFinish();
    });
    TTextureGL texture;
    texture.LoadFromFile(path);
    const double apply = MedianSeconds(runs, [&] {
        texture.Apply();
        glFinish();
    });

    std::printf("PrepareImage of a 256 x 256 24-bit bitmap (%zu bytes), median of %d calls, %s:\n", bytes.View().size(), runs,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("  whole call  %7.1f us\n", whole * 1e6);
    std::printf("  whole call, name found in another case  %7.1f us\n", wholeOtherCase * 1e6);
    std::printf("  read        %7.1f us\n", read * 1e6);
    std::printf("  decode      %7.1f us  (SDL decoder and conversion to red-first rows)\n", decode * 1e6);
    std::printf("  upload      %7.1f us  (glTexImage2D and glFinish)\n", upload * 1e6);
    std::printf("  per frame   %7.1f us  for the 11 calls a frame makes\n", whole * 11e6);
    std::printf("TTextureGL::Apply of the same image: %.1f us\n", apply * 1e6);
}
}  // namespace

int main(int argc, char** argv)
{
    // A folder of its own, so that the lookup of a name in another case lists only a few files, as in
    // the program's folder.
    TempFolder folder(argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path(),
                      "walkthrough-models-bench");
    ModelReading(folder);
    ImagePreparation(folder);
    if (std::getenv("MODELS_BENCH_KEEP")) {
        folder.Keep();
        std::printf("Generated files kept in %s\n", folder.Folder().c_str());
    }
    return 0;
}

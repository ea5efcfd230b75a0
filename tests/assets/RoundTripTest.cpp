// The bitmaps and models that the build generates, read back with the program's own readers: every
// file loads, the models have the shape, normals, texture coordinates and size they were made with,
// and the generator writes the same bytes every time.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "models/Mesh.h"
#include "models/TextureGL.h"
#include "scene/Building.h"
#include "scene/SceneState.h"
#include "tests/support/AssetFolder.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestFiles.h"

namespace {

// The build's asset folder, which CTest names in the environment.
std::string AssetFolder()
{
    const char* Folder = std::getenv("WALKTHROUGH_ASSETS");
    return Folder ? Folder : "WALKTHROUGH_ASSETS is not set";
}

std::string AssetPath(const std::string& Name)
{
    return AssetFolder() + "/" + Name;
}

std::unique_ptr<TGLMultyMesh> LoadModel(const std::string& Name)
{
    auto Model = std::make_unique<TGLMultyMesh>();
    Model->LoadFromFile(AssetPath(Name), [&](const std::string& Message) { ADD_FAILURE() << Name << ": " << Message; });
    return Model;
}

TVector3f Sub(TVector3f A, TVector3f B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
float Dot(TVector3f A, TVector3f B) { return A.X * B.X + A.Y * B.Y + A.Z * B.Z; }
TVector3f Cross(TVector3f A, TVector3f B)
{
    return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
float Length(TVector3f A) { return std::sqrt(Dot(A, A)); }

// What every frame of both models must be: counts that match the arrays, corners in range, unit face
// normals that agree with the corner order, and unit vertex normals that lean the way of every face
// around the vertex by at least the given cosine.
void ExpectSoundFrame(const TGLMesh& Frame, float LeastCosineToFaces)
{
    ASSERT_EQ(Frame.VertexCount, static_cast<int>(Frame.Vertices.size()));
    ASSERT_EQ(Frame.FaceCount, static_cast<int>(Frame.Faces.size()));
    ASSERT_EQ(Frame.FaceNormals.size(), Frame.Faces.size());
    ASSERT_EQ(Frame.VertexNormals.size(), Frame.Vertices.size());
    std::vector<std::vector<int>> FacesAround(Frame.Vertices.size());
    for (int I = 0; I < Frame.FaceCount; ++I) {
        const TFace F = Frame.Faces[I];
        for (int Corner : {F.A, F.B, F.C}) {
            ASSERT_GE(Corner, 0) << "face " << I;
            ASSERT_LT(Corner, Frame.VertexCount) << "face " << I;
            FacesAround[Corner].push_back(I);
        }
        const TVector3f Winding = Cross(Sub(Frame.Vertices[F.B], Frame.Vertices[F.A]),
                                        Sub(Frame.Vertices[F.C], Frame.Vertices[F.A]));
        const TVector3f Normal = Frame.FaceNormals[I];
        EXPECT_NEAR(Length(Normal), 1.0f, 1e-4f) << "face " << I;
        EXPECT_GT(Dot(Normal, Winding) / Length(Winding), 0.999f) << "face " << I;
    }
    for (int V = 0; V < Frame.VertexCount; ++V) {
        EXPECT_NEAR(Length(Frame.VertexNormals[V]), 1.0f, 1e-4f) << "vertex " << V;
        ASSERT_FALSE(FacesAround[V].empty()) << "vertex " << V << " belongs to no face";
        for (int Face : FacesAround[V])
            EXPECT_GT(Dot(Frame.VertexNormals[V], Frame.FaceNormals[Face]), LeastCosineToFaces)
                << "vertex " << V << ", face " << Face;
    }
}

// Every edge is used once in each direction: the surface is closed and wound one way throughout.
void ExpectClosedAndConsistentlyWound(const TGLMesh& Frame)
{
    std::map<std::pair<int, int>, int> Edges;
    for (const TFace& F : Frame.Faces) {
        ++Edges[{F.A, F.B}];
        ++Edges[{F.B, F.C}];
        ++Edges[{F.C, F.A}];
    }
    for (const auto& [Edge, Count] : Edges) {
        EXPECT_EQ(Count, 1) << "edge " << Edge.first << "-" << Edge.second;
        const auto Reverse = Edges.find({Edge.second, Edge.first});
        EXPECT_TRUE(Reverse != Edges.end() && Reverse->second == 1) << "edge " << Edge.first << "-" << Edge.second;
    }
}

// Positive when the faces are wound, and so their normals point, outward.
double SignedVolume(const TGLMesh& Frame)
{
    double Volume = 0;
    for (const TFace& F : Frame.Faces)
        Volume += Dot(Frame.Vertices[F.A], Cross(Frame.Vertices[F.B], Frame.Vertices[F.C])) / 6.0;
    return Volume;
}

void ExpectTextureForEveryFace(const TGLMultyMesh& Model)
{
    ASSERT_TRUE(Model.TexturePresent);
    ASSERT_EQ(Model.TexVertexCount, static_cast<int>(Model.TexVertices.size()));
    ASSERT_EQ(Model.TexFaceCount, static_cast<int>(Model.TexFaces.size()));
    for (const auto& Frame : *Model.Meshes)
        EXPECT_GE(Model.TexFaceCount, Frame->FaceCount);
    for (const TFace& F : Model.TexFaces)
        for (int Corner : {F.A, F.B, F.C}) {
            ASSERT_GE(Corner, 0);
            ASSERT_LT(Corner, Model.TexVertexCount);
        }
}

// ---- The sofa

// The floor of the lower level, the plane of the stairwell wall and the plane of the wall with door 3,
// in building coordinates (y is up).
constexpr float LowerFloorY = -20.0f, StairwellWallX = 2.89f, WallWithDoor3Z = -9.1f;

// Half the side of the box, centred on the building's origin, that the feedback below sees.
constexpr double Reach = 200.0;

// What OpenGL's feedback mode gives back for Draw, in window coordinates.
std::vector<GLfloat> FeedBack(void (*Draw)())
{
    std::vector<GLfloat> Buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(Buffer.size()), GL_3D, Buffer.data());
    glRenderMode(GL_FEEDBACK);
    Draw();
    const GLint Used = glRenderMode(GL_RENDER);
    EXPECT_GE(Used, 0) << "the feedback buffer overflowed";
    Buffer.resize(Used < 0 ? 0 : static_cast<std::size_t>(Used));
    return Buffer;
}

// The corners of the polygons in a feedback buffer from Start on, back in the coordinates of the box.
std::vector<TVector3f> PolygonCorners(const std::vector<GLfloat>& Buffer, std::size_t Start, int Width, int Height)
{
    std::vector<TVector3f> Corners;
    std::size_t I = Start;
    while (I < Buffer.size()) {
        const GLfloat Token = Buffer[I++];
        EXPECT_EQ(Token, GL_POLYGON_TOKEN) << "only polygons are drawn";
        if (Token != GL_POLYGON_TOKEN) break;
        const auto Count = static_cast<std::size_t>(Buffer[I++]);
        for (std::size_t C = 0; C < Count && I + 2 < Buffer.size(); ++C, I += 3)
            Corners.push_back({static_cast<float>((Buffer[I] * 2.0 / Width - 1.0) * Reach),
                               static_cast<float>((Buffer[I + 1] * 2.0 / Height - 1.0) * Reach),
                               static_cast<float>((1.0 - Buffer[I + 2] * 2.0) * Reach)});
    }
    return Corners;
}

void DrawBuildingPushed()
{
    glPushMatrix();
    DrawBuilding();
    glPopMatrix();
}

// The sofa's corners where the program puts them: the whole building is drawn in feedback mode with
// the generated sofa loaded as start-up loads it, the building frame as the eye frame and a box view
// that keeps every coordinate; what comes back beyond the building drawn without the sofa is the sofa.
void DrawSofaInTheBuilding(std::vector<TVector3f>& Corners, int& Faces)
{
    GLTestContext Context(400, 400);
    ASSERT_TRUE(EnterAssetFolder());
    ResetSceneStateToLoadValues();
    MessageRecorder::Clear();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-Reach, Reach, -Reach, Reach, -Reach, Reach);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const std::vector<GLfloat> Building = FeedBack(DrawBuildingPushed);
    SofaMesh = LoadModel("Диван.gms");
    SofaMesh->FitToExtent = true;
    const std::vector<GLfloat> WithSofa = FeedBack(DrawBuildingPushed);
    ASSERT_TRUE(SofaMesh->Meshes && !SofaMesh->Meshes->empty());
    Faces = SofaMesh->Meshes->front()->FaceCount;
    SofaMesh.reset();
    ASSERT_GT(WithSofa.size(), Building.size());
    ASSERT_TRUE(std::equal(Building.begin(), Building.end(), WithSofa.begin())) << "the building alone changed";
    Corners = PolygonCorners(WithSofa, Building.size(), Context.Width(), Context.Height());
    EXPECT_TRUE(MessageRecorder::Texts().empty());
}

TEST(GeneratedSofa, LoadsAsOneFrameOfAFewHundredTrianglesWithATextureForEveryFace)
{
    const auto Sofa = LoadModel("Диван.gms");
    ASSERT_TRUE(Sofa->Meshes);
    ASSERT_EQ(Sofa->Meshes->size(), 1u);
    const TGLMesh& Frame = *Sofa->Meshes->front();
    EXPECT_GE(Frame.FaceCount, 200);
    EXPECT_LE(Frame.FaceCount, 1000);
    EXPECT_FLOAT_EQ(Frame.Extent, 1.0f);  // drawn at the size it was made
    ExpectTextureForEveryFace(*Sofa);
    EXPECT_TRUE(MessageRecorder::Texts().empty());
}

TEST(GeneratedSofa, HasUnitNormalsThatAgreeWithItsClosedOutwardSurface)
{
    const auto Sofa = LoadModel("Диван.gms");
    ASSERT_TRUE(Sofa->Meshes && !Sofa->Meshes->empty());
    const TGLMesh& Frame = *Sofa->Meshes->front();
    ExpectSoundFrame(Frame, 0.0f);
    ExpectClosedAndConsistentlyWound(Frame);
    EXPECT_GT(SignedVolume(Frame), 0.0);
}

TEST(GeneratedSofa, StandsOnTheLowerFloorBetweenItsWallsWhereTheBuildingPutsIt)
{
    std::vector<TVector3f> Corners;
    int Faces = 0;
    ASSERT_NO_FATAL_FAILURE(DrawSofaInTheBuilding(Corners, Faces));
    ASSERT_EQ(Corners.size(), 3u * Faces) << "every triangle whole: none clipped away or cut";
    float Low[3] = {1e9f, 1e9f, 1e9f}, High[3] = {-1e9f, -1e9f, -1e9f};
    for (const TVector3f& V : Corners) {
        const float Building[3] = {V.X, V.Y, V.Z};
        for (int Axis = 0; Axis < 3; ++Axis) {
            Low[Axis] = std::min(Low[Axis], Building[Axis]);
            High[Axis] = std::max(High[Axis], Building[Axis]);
        }
    }
    EXPECT_NEAR(Low[1], LowerFloorY, 0.01f);  // the feet on the floor
    EXPECT_GT(High[1] - Low[1], 3.0f);         // knee to shoulder height beside a door 10 high
    EXPECT_LT(High[1] - Low[1], 6.0f);
    EXPECT_GT(High[0] - Low[0], 8.0f);         // wider than a door
    EXPECT_GT(Low[0], StairwellWallX);         // clear of the stairwell wall
    EXPECT_LT(High[2], WallWithDoor3Z);        // behind the wall with door 3
}

// The frame of the sofa takes flat colours from the wall covering that is current when it is drawn:
// a texture face whose three corners are one point must sit on a texel that its neighbours repeat.
TEST(GeneratedSofa, FlatColouredFacesSampleTheMiddleOfAPatchOfOneColour)
{
    const auto Sofa = LoadModel("Диван.gms");
    TTextureGL Wall;
    Wall.LoadFromFile(AssetPath("дверь6.bmp"));
    ASSERT_GT(Wall.Width, 2);
    const int Stride = (Wall.Width * 3 + 3) / 4 * 4;
    const auto Pixel = [&](int X, int Row) {
        const auto* P = &Wall.Data[static_cast<std::size_t>(Row) * Stride + static_cast<std::size_t>(X) * 3];
        return (P[0] << 16) | (P[1] << 8) | P[2];
    };
    int FlatFaces = 0;
    for (const TFace& F : Sofa->TexFaces) {
        if (F.A != F.B || F.B != F.C)
            continue;
        ++FlatFaces;
        const TVector3f T = Sofa->TexVertices[F.A];
        // The drawing emits t = 1 - v; this image's first row is the bitmap's top row, at t = 1.
        const float Column = T.X * Wall.Width - 0.5f, Row = T.Y * Wall.Height - 0.5f;
        ASSERT_NEAR(Column, std::round(Column), 1e-3f);
        ASSERT_NEAR(Row, std::round(Row), 1e-3f);
        const int X = static_cast<int>(std::round(Column)), Y = static_cast<int>(std::round(Row));
        ASSERT_TRUE(X > 0 && X + 1 < Wall.Width && Y > 0 && Y + 1 < Wall.Height);
        EXPECT_EQ(Pixel(X - 1, Y), Pixel(X, Y));
        EXPECT_EQ(Pixel(X + 1, Y), Pixel(X, Y));
        EXPECT_EQ(Pixel(X, Y - 1), Pixel(X, Y));
        EXPECT_EQ(Pixel(X, Y + 1), Pixel(X, Y));
    }
    EXPECT_GT(FlatFaces, 0);
}

// ---- The animated torus

TEST(GeneratedTorus, LoadsAtLeast24FramesOfOneSizeAndOneMeshWithATextureForEveryFace)
{
    const auto Torus = LoadModel("Tor3.gms");
    ASSERT_TRUE(Torus->Meshes);
    ASSERT_GE(Torus->Meshes->size(), 24u);
    const TGLMesh& First = *Torus->Meshes->front();
    for (const auto& Frame : *Torus->Meshes) {
        EXPECT_EQ(Frame->VertexCount, First.VertexCount);
        EXPECT_EQ(Frame->FaceCount, First.FaceCount);
        EXPECT_FLOAT_EQ(Frame->Extent, 1.0f);  // the fit to extent does not make it pulse
    }
    ExpectTextureForEveryFace(*Torus);
    EXPECT_TRUE(MessageRecorder::Texts().empty());
}

TEST(GeneratedTorus, EveryFrameIsAClosedOutwardSurfaceWithSmoothNormals)
{
    const auto Torus = LoadModel("Tor3.gms");
    ASSERT_TRUE(Torus->Meshes);
    for (const auto& Frame : *Torus->Meshes) {
        SCOPED_TRACE("frame " + std::to_string(&Frame - Torus->Meshes->data()));
        ExpectSoundFrame(*Frame, std::cos(50.0f * 3.14159265f / 180.0f));
        ExpectClosedAndConsistentlyWound(*Frame);
        EXPECT_GT(SignedVolume(*Frame), 0.0);
    }
}

float LargestMove(const TGLMesh& From, const TGLMesh& To)
{
    float Largest = 0;
    for (std::size_t I = 0; I < From.Vertices.size() && I < To.Vertices.size(); ++I)
        Largest = std::max(Largest, Length(Sub(To.Vertices[I], From.Vertices[I])));
    return Largest;
}

TEST(GeneratedTorus, MovesEveryFrameAndLoopsBackWithoutAJump)
{
    const auto Torus = LoadModel("Tor3.gms");
    ASSERT_TRUE(Torus->Meshes && Torus->Meshes->size() >= 2);
    const auto& Frames = *Torus->Meshes;
    float Smallest = 1e9f, Largest = 0;
    for (std::size_t I = 0; I < Frames.size(); ++I) {
        const float Move = LargestMove(*Frames[I], *Frames[(I + 1) % Frames.size()]);
        Smallest = std::min(Smallest, Move);
        Largest = std::max(Largest, Move);
    }
    EXPECT_GT(Smallest, 0.01f);
    EXPECT_LT(Largest, 1.5f * Smallest);  // the step from the last frame to the first is like any other
}

// ---- The bitmaps

struct TBitmapCase {
    const char* Name;
    int Width, Height, BitsPerPixel;
};

const TBitmapCase Bitmaps[] = {
    {"Дверь.bmp", 128, 128, 24},
    {"Копия Ступенька2.bmp", 128, 64, 24},
    {"ступен2.bmp", 128, 64, 24},
    {"дверь6.bmp", 128, 128, 8},
    {"Копия Дверь6.bmp", 128, 128, 8},
    {"Безымянный2.bmp", 128, 128, 24},
    {"post-51-11520725011.bmp", 64, 256, 8},
    {"123321.bmp", 128, 128, 24},
    {"casual02_m_251.bmp", 128, 128, 24},
};

// The pictures that some surface or model shows repeated (texture coordinates beyond 0..1).
const char* const RepeatedBitmaps[] = {"дверь6.bmp", "post-51-11520725011.bmp", "123321.bmp", "casual02_m_251.bmp"};

void PrintTo(const TBitmapCase& Case, std::ostream* Out)
{
    *Out << '"' << Case.Name << '"';
}

class GeneratedBitmap : public testing::TestWithParam<TBitmapCase> {};

int LittleEndian16(const std::string& Bytes, std::size_t At)
{
    return static_cast<unsigned char>(Bytes[At]) | static_cast<unsigned char>(Bytes[At + 1]) << 8;
}

TEST_P(GeneratedBitmap, IsWrittenWithItsSizeAndPixelFormat)
{
    const std::string Bytes = ReadWholeFile(AssetPath(GetParam().Name));
    ASSERT_GE(Bytes.size(), 54u);
    EXPECT_EQ(Bytes.substr(0, 2), "BM");
    EXPECT_EQ(LittleEndian16(Bytes, 18), GetParam().Width);
    EXPECT_EQ(LittleEndian16(Bytes, 22), GetParam().Height);
    EXPECT_EQ(LittleEndian16(Bytes, 28), GetParam().BitsPerPixel);
}

TEST_P(GeneratedBitmap, LoadsIntoATextureObjectWithEveryRow)
{
    TTextureGL Texture;
    Texture.LoadFromFile(AssetPath(GetParam().Name));
    EXPECT_EQ(Texture.Width, GetParam().Width);
    EXPECT_EQ(Texture.Height, GetParam().Height);
    EXPECT_EQ(Texture.Data.size(), static_cast<std::size_t>((Texture.Width * 3 + 3) / 4 * 4) * Texture.Height);
    // A picture, not a flat fill: many different colours.
    std::map<int, int> Colours;
    for (std::size_t I = 0; I + 2 < Texture.Data.size(); I += 3)
        ++Colours[(Texture.Data[I] << 16) | (Texture.Data[I + 1] << 8) | Texture.Data[I + 2]];
    EXPECT_GT(Colours.size(), 16u);
}

TEST_P(GeneratedBitmap, IsAcceptedAsTheTextureImageByOpenGL)
{
    GLTestContext Context;
    const int W = GetParam().Width, H = GetParam().Height;
    EXPECT_EQ(W & (W - 1), 0) << "width is a power of two";
    EXPECT_EQ(H & (H - 1), 0) << "height is a power of two";
    PrepareImage(AssetPath(GetParam().Name));
    GLint Width = 0, Height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &Width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &Height);
    EXPECT_EQ(Width, W);
    EXPECT_EQ(Height, H);
    EXPECT_TRUE(MessageRecorder::Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(All, GeneratedBitmap, testing::ValuesIn(Bitmaps), [](const auto& Info) {
    return "Bitmap" + std::to_string(Info.index);
});

// Where a picture repeats, the step from its last column to its first (and last row to first) must
// be no harsher than the harshest step between neighbouring columns (rows) inside it.
class RepeatedBitmap : public testing::TestWithParam<const char*> {};

TEST_P(RepeatedBitmap, RepeatsWithoutASeam)
{
    TTextureGL Texture;
    Texture.LoadFromFile(AssetPath(GetParam()));
    const int W = Texture.Width, H = Texture.Height, Stride = (W * 3 + 3) / 4 * 4;
    ASSERT_GT(W, 2);
    const auto At = [&](int X, int Y, int Channel) {
        return static_cast<int>(Texture.Data[static_cast<std::size_t>(Y) * Stride + X * 3 + Channel]);
    };
    const auto ColumnStep = [&](int A, int B) {
        long Sum = 0;
        for (int Y = 0; Y < H; ++Y)
            for (int C = 0; C < 3; ++C)
                Sum += std::abs(At(A, Y, C) - At(B, Y, C));
        return Sum;
    };
    const auto RowStep = [&](int A, int B) {
        long Sum = 0;
        for (int X = 0; X < W; ++X)
            for (int C = 0; C < 3; ++C)
                Sum += std::abs(At(X, A, C) - At(X, B, C));
        return Sum;
    };
    long HarshestColumn = 0, HarshestRow = 0;
    for (int X = 0; X + 1 < W; ++X)
        HarshestColumn = std::max(HarshestColumn, ColumnStep(X, X + 1));
    for (int Y = 0; Y + 1 < H; ++Y)
        HarshestRow = std::max(HarshestRow, RowStep(Y, Y + 1));
    EXPECT_LE(ColumnStep(W - 1, 0), HarshestColumn);
    EXPECT_LE(RowStep(H - 1, 0), HarshestRow);
}

INSTANTIATE_TEST_SUITE_P(All, RepeatedBitmap, testing::ValuesIn(RepeatedBitmaps), [](const auto& Info) {
    return "Bitmap" + std::to_string(Info.index);
});

TEST(GeneratedBitmaps, TheCapitalisedWallNameFindsTheOneWallCovering)
{
    namespace fs = std::filesystem;
    int Copies = 0;
    for (const auto& Entry : fs::directory_iterator(AssetFolder()))
        Copies += Entry.path().filename().string() == "Дверь6.bmp" ? 1 : 0;
    EXPECT_EQ(Copies, 0) << "only \"дверь6.bmp\" is written";
    TTextureGL Asked, Written;
    Asked.LoadFromFile(AssetPath("Дверь6.bmp"));
    Written.LoadFromFile(AssetPath("дверь6.bmp"));
    EXPECT_GT(Asked.Width, 0);
    EXPECT_EQ(Asked.Data, Written.Data);
}

// ---- The generator

TEST(AssetGenerator, WritesTheSameBytesEveryTime)
{
    namespace fs = std::filesystem;
    const TempFolder Scratch;
    const fs::path First = Scratch.Folder() / "first", Second = Scratch.Folder() / "second";
    fs::create_directories(First);
    fs::create_directories(Second);
    for (const fs::path& Folder : {First, Second}) {
        const std::string Command = "'" WALKTHROUGH_ASSET_GENERATOR "' '" + Folder.string() + "'";
        ASSERT_EQ(std::system(Command.c_str()), 0) << Command;
    }
    int Files = 0;
    for (const auto& Entry : fs::directory_iterator(First)) {
        const std::string Name = Entry.path().filename().string();
        SCOPED_TRACE(Name);
        ++Files;
        const std::string Bytes = ReadWholeFile(Entry.path().string());
        EXPECT_FALSE(Bytes.empty());
        EXPECT_TRUE(Bytes == ReadWholeFile((Second / Name).string())) << "differs between two runs";
        EXPECT_TRUE(Bytes == ReadWholeFile(AssetPath(Name))) << "differs from the build's asset folder";
    }
    EXPECT_EQ(Files, 11);
}

}  // namespace

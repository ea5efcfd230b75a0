// The ".gms" writer: its text is the layout the program's reader takes, and every float written comes
// back to the same bits; the text output hands text on whole and in order across its buffer's size.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "models/GmsModel.h"
#include "models/GmsWriter.h"
#include "models/TextOutput.h"
#include "tests/models/Fixtures.h"

namespace {
std::string GmsText(const TGmsModel& Model)
{
    TStringOutput out;
    WriteGms(Model, out);
    return out.Text();
}

TGmsFrame Frame(std::vector<TVector3f> Vertices, std::vector<TFace> Faces, std::vector<TVector3f> FaceNormals,
                std::vector<TVector3f> VertexNormals)
{
    TGmsFrame frame;
    frame.Vertices = std::move(Vertices);
    frame.Faces = std::move(Faces);
    frame.FaceNormals = std::move(FaceNormals);
    frame.VertexNormals = std::move(VertexNormals);
    return frame;
}

TGmsModel ReadBack(const TempFolder& Folder, const std::string& Text)
{
    TGmsModel model;
    model.LoadFromFile(Folder.Write("written.gms", Text), [](const std::string& Message) { ADD_FAILURE() << Message; });
    return model;
}
}  // namespace

// The bytes of a small textured model of two frames, to the character: the frames numbered from 1,
// the counts from what each part holds, corners counted from 1, floats in their shortest form.
TEST(GmsWriter, WritesEachFrameAndTheTextureInTheReadersLayout)
{
    TGmsModel model;
    model.Frames.push_back(
        Frame({{0, 0, 0}, {2, 0, 0}, {0, 0.1f, -1e-8f}}, {{0, 1, 2}}, {{0, 0, 1}}, {{0, 0, 1}, {0, 0, 1}, {-0.0f, 0.6f, 0.8f}}));
    model.Frames.push_back(
        Frame({{1, 1, 1}, {3, 1, 1}, {1, 2, 1}}, {{2, 1, 0}}, {{0, 0, -1}}, {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}));
    model.TexVertices = {{0, 0, 0}, {1, 0, 0}, {0.25f, 1, 0}};
    model.TexFaces = {{0, 2, 1}};
    model.TexturePresent = true;
    EXPECT_EQ(GmsText(model), "New object\nframe 1\nnumverts numfaces\n3 1\nMesh vertices:\n"
                              "0 0 0\n2 0 0\n0 0.1 -1e-08\n"
                              "end vertices\nMesh faces:\n1 2 3\nend faces\nFace normals:\n0 0 1\n"
                              "end face normals\nVertex normals:\n0 0 1\n0 0 1\n-0 0.6 0.8\nend mesh\n"
                              "New object\nframe 2\nnumverts numfaces\n3 1\nMesh vertices:\n"
                              "1 1 1\n3 1 1\n1 2 1\n"
                              "end vertices\nMesh faces:\n3 2 1\nend faces\nFace normals:\n0 0 -1\n"
                              "end face normals\nVertex normals:\n0 0 -1\n0 0 -1\n0 0 -1\nend mesh\n"
                              "New Texture:\nnumtverts numtfaces\n3 1\nTexture vertices:\n0 0 0\n1 0 0\n0.25 1 0\n"
                              "end texture vertices\nTexture faces:\n1 3 2\n");
    model.TexturePresent = false;
    const std::string untextured = GmsText(model);
    EXPECT_EQ(untextured.find("New Texture:"), std::string::npos) << "a model without texture writes no texture section";
}

TEST(GmsWriter, TheProgramsReaderGetsBackEveryFloatWritten)
{
    TempFolder folder;
    auto model = AwkwardModel({{0, 1, 2}});
    model.TexVertices = AwkwardFloats();
    model.TexFaces = {{2, 1, 0}};
    model.TexturePresent = true;

    const TGmsModel read = ReadBack(folder, GmsText(model));
    ASSERT_EQ(read.Frames.size(), 1u);
    EXPECT_EQ(FirstDifference(AwkwardFloats(), read.Frames[0].Vertices), "");
    EXPECT_EQ(FirstDifference(AwkwardFloats(), read.Frames[0].VertexNormals), "");
    EXPECT_EQ(FirstDifference({AwkwardFloats().back()}, read.Frames[0].FaceNormals), "");
    EXPECT_EQ(FirstDifference({{0, 1, 2}}, read.Frames[0].Faces), "");
    EXPECT_TRUE(read.TexturePresent);
    EXPECT_EQ(FirstDifference(AwkwardFloats(), read.TexVertices), "");
    EXPECT_EQ(FirstDifference({{2, 1, 0}}, read.TexFaces), "");
}

// Pieces that end just before, at and just after the buffer's size, and one larger than it.
TEST(TextOutput, HandsOnTheTextWholeAndInOrderAcrossItsBuffersSize)
{
    TStringOutput out;
    std::string expected;
    const auto append = [&](const std::string& Piece) {
        out.Append(Piece);
        expected += Piece;
    };
    append(std::string(TTextOutput::FlushSize - 1, 'a'));
    out.Append('b');
    expected += 'b';
    append(std::string(TTextOutput::FlushSize, 'c'));
    out.Append(std::int64_t(-1234567890123));
    expected += "-1234567890123";
    append(std::string(2 * TTextOutput::FlushSize + 3, 'd'));
    out.Append(0.1f);
    expected += "0.1";
    EXPECT_TRUE(out.Text() == expected) << out.Text().size() << " bytes, " << expected.size() << " expected";
}

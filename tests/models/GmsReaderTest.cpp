// The ".gms" reader on fixture files written by the tests.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <typeinfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "models/GmsModel.h"
#include "models/GmsTextCursor.h"
#include "models/Mesh.h"
#include "platform/Exceptions.h"
#include "tests/models/Fixtures.h"
#include "tests/support/UnprivilegedUser.h"

namespace {
// Each test writes its text to a temporary folder, loads it into a fresh model and then looks at
// the public state left behind. The model is a member rather than a local so that it can still be
// examined after a load that ended in an error.
class GmsReader : public testing::Test {
protected:
    // The earlier model is replaced, so a reference returned by one call must not be used after
    // the next. Messages is not emptied: a test that loads several files sees the messages of all
    // of them together.
    TGLMultyMesh& Load(const std::string& Text, const std::string& Name = "model.gms")
    {
        Model = std::make_unique<TGLMultyMesh>();
        Model->LoadFromFile(Folder.Write(Name, Text), Sink());
        return *Model;
    }
    // Only an error of type E is caught. Any other type passes through and fails the test, and a
    // load that ends normally is recorded as a failure by Raised. What was read before the error
    // stays in Model, which lets tests count the frames kept.
    template <class E>
    E LoadFailing(const std::string& Text)
    {
        Model = std::make_unique<TGLMultyMesh>();
        return Raised<E>([&] { Model->LoadFromFile(Folder.Write("bad.gms", Text), Sink()); });
    }
    // Collects the reader's messages in Messages.
    TMessageSink Sink()
    {
        // The function returned holds a pointer to the fixture, so it is good only while the test
        // is running.
        return [this](const std::string& Message) { Messages.push_back(Message); };
    }
    // A missing frame list and an empty one both give 0. Tests for which the difference matters
    // assert Model->Meshes separately.
    std::size_t Frames() const { return Model->Meshes ? Model->Meshes->size() : 0; }
    // Neither the list nor the index is checked, so a test asserts the number of frames before
    // calling this.
    const TGLMesh& Frame(std::size_t I) const { return *(*Model->Meshes)[I]; }

    TempFolder Folder;
    std::unique_ptr<TGLMultyMesh> Model;
    std::vector<std::string> Messages;
};

// The comparison is exact, without a tolerance, so the expected numbers must be ones a float holds
// exactly or the float nearest to them.
void ExpectTriple(const TVector3f& Actual, float X, float Y, float Z)
{
    EXPECT_EQ(Actual.X, X);
    EXPECT_EQ(Actual.Y, Y);
    EXPECT_EQ(Actual.Z, Z);
}

// The numbers expected here count from 0, as the model stores them, while the files count from 1:
// the row "1 2 3" is expected as 0, 1, 2.
void ExpectFace(const TFace& Actual, int A, int B, int C)
{
    EXPECT_EQ(Actual.A, A);
    EXPECT_EQ(Actual.B, B);
    EXPECT_EQ(Actual.C, C);
}

// The worked one-triangle layout, with arbitrary text on the lines that are ignored.
const char* const WorkedLayout =
    "New object\n"
    "numverts numfaces\n"
    "3 1\n"
    "Mesh vertices:\n"
    "0 0 0\n"
    "2 0 0\n"
    "0 1 0\n"
    "end vertices\n"
    "\n"
    "1 2 3\n"
    "end faces\n"
    "Mesh face normals:\n"
    "0 0 1\n"
    "anything\n"
    "at all\n"
    "0 0 1\n"
    "0 0 1\n"
    "0 0 1\n"
    "New Texture:\n"
    "numtverts numtvfaces\n"
    "3 1\n"
    "Texture vertices:\n"
    "0 0 0\n"
    "1 0 0\n"
    "0 1 0\n"
    "end texture vertices\n"
    "Texture faces:\n"
    "1 2 3\n";

// An ASSERT that fails here leaves only this function and the calling test goes on. The size
// checks come before the indexing for that reason: a short array ends the comparison instead of
// being read past its end.
void ExpectWorkedLayout(const TGLMultyMesh& Model)
{
    ASSERT_TRUE(Model.Meshes);
    ASSERT_EQ(Model.Meshes->size(), 1u);
    const TGLMesh& frame = *(*Model.Meshes)[0];
    EXPECT_EQ(frame.VertexCount, 3);
    EXPECT_EQ(frame.FaceCount, 1);
    ASSERT_EQ(frame.Vertices.size(), 3u);
    ExpectTriple(frame.Vertices[0], 0, 0, 0);
    ExpectTriple(frame.Vertices[1], 2, 0, 0);
    ExpectTriple(frame.Vertices[2], 0, 1, 0);
    ASSERT_EQ(frame.Faces.size(), 1u);
    ExpectFace(frame.Faces[0], 0, 1, 2);
    ASSERT_EQ(frame.FaceNormals.size(), 1u);
    ExpectTriple(frame.FaceNormals[0], 0, 0, 1);
    ASSERT_EQ(frame.VertexNormals.size(), 3u);
    for (const TVector3f& normal : frame.VertexNormals) ExpectTriple(normal, 0, 0, 1);
    // The largest coordinate in the layout is the 2 of the second vertex, and the extent is 1
    // divided by it: 1 / 2 = 0.5.
    EXPECT_EQ(frame.Extent, 0.5f);
    EXPECT_EQ(frame.Owner, &Model);

    EXPECT_TRUE(Model.TexturePresent);
    EXPECT_EQ(Model.TexVertexCount, 3);
    EXPECT_EQ(Model.TexFaceCount, 1);
    ASSERT_EQ(Model.TexVertices.size(), 3u);
    ExpectTriple(Model.TexVertices[1], 1, 0, 0);
    ASSERT_EQ(Model.TexFaces.size(), 1u);
    ExpectFace(Model.TexFaces[0], 0, 1, 2);
    EXPECT_EQ(Model.CurrentFrame, 0);
    EXPECT_FALSE(Model.Animated);
}

// Replaces each LF by LineEnd and leaves other characters alone, so the layout can be written once
// with "\n" and tried with other line ends.
std::string WithLineEnds(std::string Text, const std::string& LineEnd)
{
    std::string result;
    for (char c : Text) result += c == '\n' ? LineEnd : std::string(1, c);
    return result;
}
}  // namespace

TEST_F(GmsReader, WorkedLayoutGivesItsFrameAndTexture)
{
    ExpectWorkedLayout(Load(WorkedLayout));
    EXPECT_TRUE(Messages.empty());
}

TEST_F(GmsReader, CrLfLineEndsReadLikeLf)
{
    ExpectWorkedLayout(Load(WithLineEnds(WorkedLayout, "\r\n")));
}

TEST_F(GmsReader, LoneCrNeitherEndsALineNorBelongsToIt)
{
    // "New ob\rject" is the marker once its CR is dropped; the CR after "3 1" does not start a new line.
    std::string text = WorkedLayout;
    // The lengths 10 and 17 are those of the exact texts searched for, so the replacements only
    // insert CRs and the lines keep their number and order.
    text.replace(text.find("New object"), 10, "New ob\rject");
    text.replace(text.find("Texture vertices:"), 17, "Texture\r vertices:\r");
    ExpectWorkedLayout(Load(text));

    // A CR is no line end: the marker and the counts line run together and neither is recognised.
    Load("New object\rnumverts numfaces\n3 1\n");
    // With the CR dropped, the first line reads "New objectnumverts numfaces", which is not the
    // marker. The "3 1" after it is then just another line outside any section.
    EXPECT_EQ(Frames(), 0u);
}

TEST_F(GmsReader, FilesWithoutAnObjectMarkerGiveNoFrames)
{
    // The first 11 characters of the triangle are its own marker line, "New object" and the line
    // end. Cutting them off and putting a variant in front leaves the rest of the section correct,
    // so the marker alone decides the result.
    const struct { const char* Name; std::string Text; } cases[] = {
        {"empty file", ""},
        {"only other lines", "hello\nworld\n"},
        {"marker with a trailing blank", "New object \n" + GmsTriangle().substr(11)},
        {"marker in lower case", "new object\n" + GmsTriangle().substr(11)},
        {"marker with a leading blank", " New object\n" + GmsTriangle().substr(11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Load(c.Text);
        ASSERT_TRUE(Model->Meshes) << "the frame list exists after any load";
        EXPECT_EQ(Frames(), 0u);
        EXPECT_FALSE(Model->TexturePresent);
    }
}

TEST_F(GmsReader, LinesBeforeTheCountsLineAreSkippedAndTwoMarkersMakeOneFrame)
{
    // The second marker, the words and the blank line are all passed over while the reader looks
    // for "numverts numfaces". The counts "1 0" then ask for one vertex, "v" is the ignored line
    // before the vertices, and the file may end after the only row.
    Load("New object\nNew object\nsome words\n\nnumverts numfaces\n1 0\nv\n5 6 7\n");
    ASSERT_EQ(Frames(), 1u);
    ASSERT_EQ(Frame(0).Vertices.size(), 1u);
    ExpectTriple(Frame(0).Vertices[0], 5, 6, 7);
}

TEST_F(GmsReader, RowsSkipTrailingTextAndMaySpreadOverLines)
{
    // A row takes its three numbers from as many lines as it needs and then drops the rest of the
    // line holding the third. In "1.5 2 3 7 8 9" the 7 8 9 is therefore not the start of the
    // second vertex, which comes from "4 5 6".
    const struct { const char* Name; const char* Rows; } cases[] = {
        {"words after the numbers", "1.5 2 3 two words\n4 5 6\n"},
        {"row split over two lines", "1.5\n2 3\n4 5 6\n"},
        {"blank lines and tabs between numbers", "\n\t1.5\n\n 2\t3   extra 9 9\n\n4 5 6\n"},
        {"more numbers than the row needs", "1.5 2 3 7 8 9\n4 5 6\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Load(std::string("New object\nnumverts numfaces\n2 0\nvertices\n") + c.Rows);
        ASSERT_EQ(Frames(), 1u);
        ASSERT_EQ(Frame(0).Vertices.size(), 2u);
        ExpectTriple(Frame(0).Vertices[0], 1.5f, 2, 3);
        ExpectTriple(Frame(0).Vertices[1], 4, 5, 6);
    }
}

TEST_F(GmsReader, AMissingIgnoredLineShiftsEveryLaterValue)
{
    // Blank ignored lines, one of the two before the faces missing: the first face row is taken as
    // the second ignored line, and every later value moves up by one row.
    Load("New object\nnumverts numfaces\n3 2\n\n0 0 0\n1 0 0\n0 1 0\n"
         "\n1 2 3\n3 2 1\n"
         "\n\n1 1 1\n2 2 2\n"
         "\n\n1 0 0\n0 1 0\n0 0 1\n");
    ASSERT_EQ(Frames(), 1u);
    const TGLMesh& frame = Frame(0);
    ExpectFace(frame.Faces[0], 2, 1, 0);
    ExpectFace(frame.Faces[1], 0, 0, 0);
    ExpectTriple(frame.FaceNormals[0], 1, 0, 0);
    ExpectTriple(frame.FaceNormals[1], 0, 1, 0);
    for (const TVector3f& normal : frame.VertexNormals) ExpectTriple(normal, 0, 0, 0);
}

TEST_F(GmsReader, AShiftedRowThatIsNotANumberIsAnInputError)
{
    const auto error = LoadFailing<EInOutError>("New object\nnumverts numfaces\n3 2\nv\n0 0 0\n1 0 0\n0 1 0\nend vertices\n"
                                                "1 2 3\n3 2 1\nx\nx\n");
    EXPECT_STREQ(error.what(), "Invalid numeric input");
    EXPECT_EQ(error.Where, Folder.Path("bad.gms") + ":11");
    EXPECT_EQ(Frames(), 0u) << "the frame being read is discarded";
}

TEST_F(GmsReader, NewTextureAsTheLastIgnoredLineStartsATextureSection)
{
    std::string object = GmsTriangle();
    // The heading before the vertex normals is an ignored line, yet its text is still compared
    // with the texture marker. The triangle's closing line is cut off as well: it would otherwise
    // be taken as the ignored line of the texture section, and the word "ignored" would be read as
    // a count.
    object.replace(object.find("Mesh vertex normals:"), 20, "New Texture:");
    object = object.substr(0, object.rfind("end vertex normals\n"));
    // The texture section starts right after the last vertex normal: its first line is ignored.
    Load(object + "ignored\n3 1\nTexture vertices:\n0 0 0\n1 0 0\n0 1 0\nx\nx\n1 2 3\n");
    ASSERT_EQ(Frames(), 1u);
    EXPECT_TRUE(Model->TexturePresent);
    ExpectFace(Model->TexFaces[0], 0, 1, 2);
}

TEST_F(GmsReader, ALaterTextureSectionReplacesTheEarlierOne)
{
    // The two sections differ in vertex count, 3 against 4, and in their faces, so leftovers of
    // the first would show. The first also stands before any object, which shows that a texture
    // needs no frame ahead of it. The face "4 3 2" is stored as 3, 2, 1.
    const std::string first = GmsTexture({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}});
    const std::string second = GmsTexture({{0.5, 0.5, 0}, {1, 1, 0}, {0, 0, 0}, {1, 0, 0}}, {{4, 3, 2}});
    Load(first + GmsTriangle() + second);
    EXPECT_TRUE(Model->TexturePresent);
    EXPECT_EQ(Model->TexVertexCount, 4);
    ASSERT_EQ(Model->TexVertices.size(), 4u);
    ExpectTriple(Model->TexVertices[0], 0.5f, 0.5f, 0);
    ExpectFace(Model->TexFaces[0], 3, 2, 1);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(GmsReader, AFailedSecondTextureSectionLeavesTheModelUntexturedAndTheLoadGoesOn)
{
    const std::string first = GmsTexture({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}});
    std::string second = first;
    // Without its colon the heading no longer matches, which makes the section fail as "not
    // present" instead of raising an error.
    second.replace(second.find("Texture vertices:"), 17, "Texture vertices");
    // The failed section's lines are read as ordinary lines, so the object after it is still found.
    Load(GmsTriangle() + first + second + GmsTriangle());
    // The first texture was read correctly, but it does not come back when a later section fails.
    EXPECT_FALSE(Model->TexturePresent);
    EXPECT_EQ(Frames(), 2u);
    EXPECT_EQ(Messages, std::vector<std::string>{"Texture not present!"});
}

TEST_F(GmsReader, AFileCutOffInTheVertexNormalsCompletesWithZeros)
{
    std::string text = GmsTriangle();
    // Searching for three equal rows together with the closing line finds the vertex normals and
    // not the single face normal, which has the same text. Adding 6, the length of "0 0 1" and its
    // line end, keeps just the first of the three rows.
    text = text.substr(0, text.find("0 0 1\n0 0 1\n0 0 1\nend vertex normals") + 6);
    Load(text);
    ASSERT_EQ(Frames(), 1u);
    ExpectTriple(Frame(0).VertexNormals[0], 0, 0, 1);
    ExpectTriple(Frame(0).VertexNormals[1], 0, 0, 0);
    ExpectTriple(Frame(0).VertexNormals[2], 0, 0, 0);
}

TEST_F(GmsReader, ASearchForTheCountsLineThatReachesTheEndGivesAnEmptyFrame)
{
    // No error is raised: both counts read as 0 at the end of the file, and a frame without
    // vertices or faces is still appended.
    Load("New object\nno counts here\n");
    ASSERT_EQ(Frames(), 1u);
    EXPECT_EQ(Frame(0).VertexCount, 0);
    EXPECT_EQ(Frame(0).FaceCount, 0);
}

TEST_F(GmsReader, CountsOfZeroOrLessReadTheirBlocksAsEmpty)
{
    // With both blocks empty, the section is "v" and three pairs of ignored lines, hence six times
    // "x". With one fewer, the marker of the triangle that follows would be swallowed as an
    // ignored line and its frame lost.
    Load("New object\nnumverts numfaces\n-5 0\nv\nx\nx\nx\nx\nx\nx\n" + GmsTriangle());
    ASSERT_EQ(Frames(), 2u);
    // The count is kept as it stood in the file, so it can be negative while the arrays are empty.
    // Code that walks the vertices cannot take VertexCount for the array size without allowing for
    // this.
    EXPECT_EQ(Frame(0).VertexCount, -5);
    EXPECT_TRUE(Frame(0).Vertices.empty());
    EXPECT_TRUE(Frame(0).VertexNormals.empty());
    EXPECT_EQ(Frame(0).Extent, 1.0f);
    EXPECT_EQ(Frame(1).FaceCount, 1) << "the next section is read from the line after the last ignored one";
}

TEST_F(GmsReader, ExtentCountsOnlyPositiveCoordinates)
{
    // The extent is 1 over the largest coordinate above 0 on any axis, and the size of negative
    // ones does not matter: with x from -4 to 2 it is 1 / 2, not 1 / 4, and with a largest z of 4
    // it is 0.25. With nothing above 0 it stays 1, which avoids dividing by 0.
    const struct { const char* Name; std::vector<GmsTriple> Vertices; float Extent; } cases[] = {
        {"x -4..2, y 0..1.5, z -1..0.5", {{-4, 0, -1}, {2, 1.5, 0.5}, {0, 0, 0}}, 0.5f},
        {"largest value in z", {{-10, -10, 4}}, 0.25f},
        {"no coordinate above 0: no scaling", {{-4, -1, 0}, {0, -2, -3}}, 1.0f},
        {"all zero: no scaling", {{0, 0, 0}}, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<GmsTriple> normals(c.Vertices.size(), GmsTriple{0, 0, 1});
        Load(GmsObject(c.Vertices, {}, {}, normals));
        ASSERT_EQ(Frames(), 1u);
        EXPECT_EQ(Frame(0).Extent, c.Extent);
    }
}

TEST_F(GmsReader, RealTokens)
{
    // Values beyond the range of a float are accepted as infinity or 0, while the words "inf" and
    // "nan" are refused. 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218. A
    // mantissa needs at least one digit, an exponent too, and at most one sign may lead.
    const float inf = std::numeric_limits<float>::infinity();
    const struct { const char* Token; bool Valid; float Value; } cases[] = {
        {"1e2", true, 100.0f},
        {"-0.5", true, -0.5f},
        {"+3", true, 3.0f},
        {".5", true, 0.5f},
        {"5.", true, 5.0f},
        {"2.5E-1", true, 0.25f},
        {"1e+2", true, 100.0f},
        {"0.1", true, 0.1f},                      // rounded once to the nearest float
        {"16777217", true, 16777216.0f},          // a tie goes to the even neighbour
        {"3.4028235e38", true, std::numeric_limits<float>::max()},
        {"1e39", true, inf},
        {"-1e400", true, -inf},
        {"1e-50", true, 0.0f},
        {"1,5", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"+-1", false, 0},
        {"--1", false, 0},
        {"0x10", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"1.5.2", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Token);
        float value = 0;
        ASSERT_EQ(ParseRealToken(c.Token, value), c.Valid);
        // For a refused token only the refusal is checked; what the parser leaves in value is not
        // part of the expectation.
        if (c.Valid) {
            EXPECT_EQ(value, c.Value);
        }
    }
}

TEST_F(GmsReader, IntegerTokens)
{
    // Both ends of the 32-bit range are accepted and the next number beyond each is refused,
    // neither wrapped nor clamped. Leading zeros do not mean octal, and a real such as "1.0" is
    // refused even though its value is whole.
    const struct { const char* Token; bool Valid; std::int32_t Value; } cases[] = {
        {"7", true, 7},
        {"+7", true, 7},
        {"-7", true, -7},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"1.0", false, 0},
        {"1e2", false, 0},
        {"+", false, 0},
        {"+-7", false, 0},
        {"7a", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Token);
        std::int32_t value = 0;
        ASSERT_EQ(ParseIntegerToken(c.Token, value), c.Valid);
        if (c.Valid) {
            EXPECT_EQ(value, c.Value);
        }
    }
}

TEST_F(GmsReader, AnInputErrorKeepsTheFramesBeforeIt)
{
    const struct { const char* Name; std::string Broken; int Line; } cases[] = {
        {"comma in a real", "New object\nnumverts numfaces\n1 0\nv\n1,5 0 0\n", 5},
        {"real where an integer belongs", "New object\nnumverts numfaces\n1.0 0\n", 3},
        {"integer beyond 32 bits", "New object\nnumverts numfaces\n2147483648 0\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string first = GmsTriangle();
        const auto lines = static_cast<int>(std::count(first.begin(), first.end(), '\n'));
        const auto error = LoadFailing<EInOutError>(first + c.Broken);
        EXPECT_STREQ(error.what(), "Invalid numeric input");
        EXPECT_EQ(error.Where, Folder.Path("bad.gms") + ":" + std::to_string(lines + c.Line));
        // The one frame is the triangle that was complete before the error; the frame being read
        // when it occurred is not appended.
        EXPECT_EQ(Frames(), 1u);
    }
}

TEST_F(GmsReader, OpenFailuresRaiseTheRuntimesMessages)
{
    std::filesystem::create_directory(Folder.Path("folder.gms"));
    ASSERT_EQ(mkfifo(Folder.Path("pipe.gms").c_str(), 0600), 0);
    // A writer that stays open and writes nothing.
    const int writer = open(Folder.Path("pipe.gms").c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    Folder.Link("loop.gms", "loop.gms");
    // Devices and pipes must be turned away before they are read, since /dev/zero and /dev/urandom
    // have no end. The name of 300 letters is longer than the 255 bytes that common file systems
    // allow, and the link that points to itself gives ELOOP, which has no message of its own and
    // appears as its number.
    const struct { const char* Name; std::string File; std::string Message; } cases[] = {
        {"missing", Folder.Path("missing.gms"), "File not found"},
        {"in a missing folder", Folder.Path("none/missing.gms"), "File not found"},
        {"a folder", Folder.Path("folder.gms"), "File access denied"},
        {"a link to /dev/zero", Folder.Link("zero.gms", "/dev/zero"), "File access denied"},
        {"a link to /dev/urandom", Folder.Link("random.gms", "/dev/urandom"), "File access denied"},
        {"a named pipe whose writer is silent", Folder.Path("pipe.gms"), "File access denied"},
        {"a name too long for the file system", Folder.Path(std::string(300, 'x') + ".gms"), "Invalid filename"},
        {"a link to itself", Folder.Path("loop.gms"), "I/O error " + std::to_string(ELOOP)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Model = std::make_unique<TGLMultyMesh>();
        const auto error = Raised<EInOutError>([&] { Model->LoadFromFile(c.File, Sink()); });
        EXPECT_EQ(error.what(), c.Message);
        EXPECT_EQ(error.Where, c.File);
        ASSERT_TRUE(Model->Meshes) << "the frame list exists even when the file cannot be read";
        EXPECT_TRUE(Model->Meshes->empty());
    }
    close(writer);
}

TEST_F(GmsReader, AFileWithoutReadPermissionIsAccessDenied)
{
    const std::string file = Folder.Write("locked.gms", GmsTriangle());
    // Others need the execute right on the folder to reach a file inside it. Without it the folder
    // would cause the refusal, and the file's own permissions would not be tested.
    std::filesystem::permissions(Folder.Folder(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // The superuser may read a file whatever its permission bits say, so the load has to run as an
    // ordinary user. The outcome is handed back as text and compared outside the call.
    const std::string message = AsUnprivilegedUser([&] {
        TGLMultyMesh model;
        try {
            model.LoadFromFile(file, [](const std::string&) {});
        } catch (const EInOutError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    });
    EXPECT_EQ(message, "File access denied");
}

TEST_F(GmsReader, ANameInOtherCaseFindsTheFile)
{
    // The name is Cyrillic so that matching has to fold letters outside ASCII; the extension
    // differs in case as well.
    Folder.Write("Диван.gms", GmsTriangle());
    Model = std::make_unique<TGLMultyMesh>();
    Model->LoadFromFile(Folder.Path("диВАН.GMS"), Sink());
    EXPECT_EQ(Frames(), 1u);
}

// Files that would make drawing read outside the arrays are refused with a message that names the
// file and the fault; what was read before the fault stays, the faulty part does not.
TEST_F(GmsReader, FaceVertexNumbersOutsideTheFrameAreRefused)
{
    // The sound triangle in front makes the tested frame number 2, so the messages show that
    // frames, like faces, are counted from 1. The allowed range ends at the frame's own 3
    // vertices, which makes 4 the first number too high.
    const struct { const char* Name; std::vector<GmsFace> Faces; const char* Message; } cases[] = {
        {"vertex number 0", {{0, 1, 2}}, "face 1 of frame 2 uses vertex number 0, outside 1..3"},
        {"vertex number V + 1", {{1, 2, 3}, {1, 4, 2}}, "face 2 of frame 2 uses vertex number 4, outside 1..3"},
        {"negative vertex number", {{1, -2, 3}}, "face 1 of frame 2 uses vertex number -2, outside 1..3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<GmsTriple> normals(c.Faces.size(), GmsTriple{0, 0, 1});
        const auto error = LoadFailing<EInvalidModel>(
            GmsTriangle() + GmsObject({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, c.Faces, normals, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}));
        EXPECT_EQ(error.what(), "Invalid model " + Folder.Path("bad.gms") + ": " + c.Message);
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // place begins with the file name and a colon. The line number after it is left open.
        EXPECT_EQ(error.Where.rfind(Folder.Path("bad.gms") + ":", 0), 0u) << error.Where;
        EXPECT_EQ(Frames(), 1u) << "the faulty frame is not appended";
    }
}

TEST_F(GmsReader, AFileCutOffInTheFacesIsRefused)
{
    // The missing face rows read as 0, which names no vertex.
    std::string text = GmsTriangle();
    // The first "1 2 3" is the face row, so the text ends after the vertices and the lines before
    // the faces. Zeros are harmless as normals, and a file cut off there loads, but as vertex
    // numbers they lie outside 1..3.
    text = text.substr(0, text.find("1 2 3\n"));
    const auto error = LoadFailing<EInvalidModel>(text);
    EXPECT_EQ(error.what(), "Invalid model " + Folder.Path("bad.gms") + ": face 1 of frame 1 uses vertex number 0, outside 1..3");
    EXPECT_EQ(Frames(), 0u);
}

TEST_F(GmsReader, TextureVertexNumbersOutsideTheTextureAreRefused)
{
    // The texture has two vertices and its face names a third. The section is dropped, while the
    // frame read before it stays.
    const auto error = LoadFailing<EInvalidModel>(GmsTriangle() + GmsTexture({{0, 0, 0}, {1, 0, 0}}, {{1, 2, 3}}));
    EXPECT_EQ(error.what(), "Invalid model " + Folder.Path("bad.gms") + ": texture face 1 uses texture vertex number 3, outside 1..2");
    EXPECT_FALSE(Model->TexturePresent);
    EXPECT_EQ(Frames(), 1u);
}

TEST_F(GmsReader, TooFewTextureFacesForAFrameAreRefusedWhicheverComesFirst)
{
    const std::string texture = GmsTexture({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}});
    const std::string twoFaces = GmsObject({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}, {3, 2, 1}}, {{0, 0, 1}, {0, 0, -1}},
                                           {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});

    // The same rule is checked from both sides. A texture that arrives after the frames is
    // measured against them and dropped if it has too few faces, so the frame remains and the
    // model is untextured.
    auto error = LoadFailing<EInvalidModel>(twoFaces + texture);
    EXPECT_EQ(error.what(), "Invalid model " + Folder.Path("bad.gms") + ": the texture has 1 faces but a frame has 2");
    EXPECT_FALSE(Model->TexturePresent);
    EXPECT_EQ(Frames(), 1u);

    // A frame that arrives after the texture is measured against it instead. The triangle with its
    // one face is covered and kept, the frame with two faces is refused, and the texture stays
    // present.
    error = LoadFailing<EInvalidModel>(texture + GmsTriangle() + twoFaces);
    EXPECT_EQ(error.what(), "Invalid model " + Folder.Path("bad.gms") + ": frame 2 has 2 faces but the texture only 1");
    EXPECT_TRUE(Model->TexturePresent);
    EXPECT_EQ(Frames(), 1u) << "the frame the texture cannot cover is not appended";
}

TEST_F(GmsReader, TextureFaceCountsOfZeroOrLessCoverFramesWithoutFaces)
{
    const std::string noFaces = GmsObject({{0, 0, 0}, {2, 0, 0}}, {}, {}, {{0, 0, 1}, {0, 0, 1}});
    // One vertex and -3 faces: the face and face normal blocks are empty, so after "4 0 0" come
    // six ignored lines and then the single vertex normal. The 4 is also what makes the extent 1 /
    // 4 = 0.25 below.
    const std::string negativeFaces = "New object\nnumverts numfaces\n1 -3\nv\n4 0 0\nx\nx\nx\nx\nx\nx\n0 0 1\n";
    // The last count is the lowest 32-bit integer, which has no positive counterpart in 32 bits. A
    // comparison that negated it or subtracted from it could overflow.
    const struct { const char* Name; std::string TexFaceCount; } counts[] = {
        {"0", "0"}, {"-1", "-1"}, {"-2147483648", "-2147483648"},
    };
    for (const auto& count : counts) {
        const std::string texture = "New Texture:\nx\n2 " + count.TexFaceCount + "\nTexture vertices:\n0 0 0\n1 0 0\nx\nx\n";
        const struct { const char* Name; std::string Text; } orders[] = {
            {"texture after the frames", noFaces + negativeFaces + texture},
            {"texture before the frames", texture + noFaces + negativeFaces},
        };
        for (const auto& order : orders) {
            SCOPED_TRACE(std::string(order.Name) + ", texture face count " + count.Name);
            Load(order.Text);
            EXPECT_TRUE(Model->TexturePresent);
            // As with vertices, a negative count is kept as read; only the comparison with the
            // frames treats it as 0.
            EXPECT_EQ(Model->TexFaceCount, std::stoi(count.TexFaceCount));
            EXPECT_TRUE(Model->TexFaces.empty());
            ASSERT_EQ(Frames(), 2u);
            EXPECT_EQ(Frame(1).FaceCount, -3);
            EXPECT_EQ(Frame(1).Extent, 0.25f);
        }
    }
    // A texture without faces still cannot cover a frame that has one.
    const auto error = LoadFailing<EInvalidModel>(GmsTriangle() + "New Texture:\nx\n2 -1\nTexture vertices:\n0 0 0\n1 0 0\n");
    EXPECT_EQ(error.what(), "Invalid model " + Folder.Path("bad.gms") + ": the texture has 0 faces but a frame has 1");
}

TEST_F(GmsReader, CountsBeyondTheBoundAreOutOfMemoryBeforeAnyAllocation)
{
    const std::string tooMany = std::to_string(MaxGmsCount + 1);
    const struct { const char* Name; std::string Text; } cases[] = {
        {"vertex count", "New object\nnumverts numfaces\n" + tooMany + " 0\n"},
        {"face count", "New object\nnumverts numfaces\n0 2147483647\n"},
        {"texture vertex count", "New Texture:\nx\n" + tooMany + " 1\n"},
        {"texture face count", "New Texture:\nx\n1 " + tooMany + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto error = LoadFailing<EOutOfMemory>(c.Text);
        EXPECT_STREQ(error.what(), "Out of memory");
        EXPECT_EQ(error.Where, Folder.Path("bad.gms") + ":3");
        EXPECT_EQ(Frames(), 0u);
        EXPECT_TRUE(Model->TexVertices.empty());
        EXPECT_TRUE(Model->TexFaces.empty());
    }
    // The bound itself is still read.
    Load("New object\nnumverts numfaces\n" + std::to_string(MaxGmsCount) + " 0\n");
    ASSERT_EQ(Frames(), 1u);
    EXPECT_EQ(Frame(0).Vertices.size(), static_cast<std::size_t>(MaxGmsCount));
}

TEST_F(GmsReader, RealsAreTheNearestFloatToTheirDecimalValue)
{
    // Short decimals take a fast path; it must agree with the exact conversion on every token.
    std::mt19937 random(20261215);
    const auto digits = [&](int Count) {
        std::string text;
        for (int i = 0; i < Count; ++i) text += static_cast<char>('0' + random() % 10);
        return text;
    };
    // With up to 12 digits on each side of the point and exponents from -15 to 15, nonzero values
    // lie between about 1e-27 and 1e27, well inside the range of a normal float. The exact
    // conversion therefore never stops for overflow or underflow. No token starts with "+", which
    // std::from_chars does not accept.
    for (int i = 0; i < 200000; ++i) {
        std::string token = random() % 4 == 0 ? "-" : "";
        token += digits(random() % 13);
        if (random() % 3 != 0) token += "." + digits(random() % 13);
        // Both digit groups can come out empty, leaving "", "-", "." or "-.", which are not
        // numbers. The added 7 turns them into tokens such as "-7" or ".7", and it has to come
        // before the exponent is appended.
        if (token.find_first_of("0123456789") == std::string::npos) token += "7";
        if (random() % 4 == 0) token += "e" + std::to_string(static_cast<int>(random() % 31) - 15);
        float fast = 0, exact = 0;
        ASSERT_TRUE(ParseRealToken(token, fast)) << token;
        std::from_chars(token.data(), token.data() + token.size(), exact, std::chars_format::general);
        // Comparing bits instead of values also tells -0 from 0, which compare equal as floats.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(fast), std::bit_cast<std::uint32_t>(exact)) << token;
    }
}

namespace {
// The triangle with the text of its line Number (counted from 1) replaced by what Widen makes for
// Length; the line end stays as it was.
std::string TriangleWithLine(int Number, std::size_t Length, const std::function<std::string(std::size_t)>& Widen)
{
    const std::string text = GmsTriangle();
    std::size_t start = 0;
    for (int line = 1; line < Number; ++line) start = text.find('\n', start) + 1;
    return text.substr(0, start) + Widen(Length) + text.substr(text.find('\n', start));
}
}  // namespace

TEST_F(GmsReader, TheLongestAllowedLineReadsAndOneByteMoreIsAnInputError)
{
    const auto text = [](std::size_t Length) { return std::string(Length, 'x'); };
    const auto commentAfterRow = [](std::size_t Length) { return "2 0 0 " + std::string(Length - 6, 'x'); };
    const auto blanksBeforeRow = [](std::size_t Length) { return std::string(Length - 5, ' ') + "2 0 0"; };
    const auto zerosBeforeRow = [](std::size_t Length) { return std::string(Length - 5, '\0') + "2 0 0"; };
    const struct { const char* Name; std::function<std::string(std::size_t)> Text; int Line; std::size_t FramesBefore; } cases[] = {
        {"an ignored line in an object section", [&](std::size_t n) { return TriangleWithLine(4, n, text); }, 4, 0},
        {"a row with a comment after its numbers", [&](std::size_t n) { return TriangleWithLine(6, n, commentAfterRow); }, 6, 0},
        {"a row after blanks", [&](std::size_t n) { return TriangleWithLine(6, n, blanksBeforeRow); }, 6, 0},
        {"a row after bytes 0", [&](std::size_t n) { return TriangleWithLine(6, n, zerosBeforeRow); }, 6, 0},
        {"a line ending in CR LF, the CR not counted",
         [&](std::size_t n) { return TriangleWithLine(4, n, [&](std::size_t m) { return text(m) + "\r"; }); }, 4, 0},
        {"a line between sections", [&](std::size_t n) { return GmsTriangle() + text(n) + "\n" + GmsTriangle(); }, 20, 1},
        {"the last line, without a line end", [&](std::size_t n) { return GmsTriangle() + text(n); }, 20, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Load(c.Text(MaxGmsLineLength));
        ASSERT_GE(Frames(), 1u);
        ExpectTriple(Frame(0).Vertices[1], 2, 0, 0);

        const auto error = LoadFailing<EInOutError>(c.Text(MaxGmsLineLength + 1));
        EXPECT_STREQ(error.what(), "Invalid numeric input");
        EXPECT_EQ(error.Where, Folder.Path("bad.gms") + ":" + std::to_string(c.Line) + ": a line longer than " +
                                   std::to_string(MaxGmsLineLength) + " bytes");
        EXPECT_EQ(Frames(), c.FramesBefore);
    }
}

TEST_F(GmsReader, AFileLargerThanTheBoundIsOutOfMemoryBeforeAnyOfItIsRead)
{
    // Sparse files: the bytes after the triangle are zeros that take no disk, one line of them.
    const std::string atBound = Folder.Write("at bound.gms", GmsTriangle());
    // Growing a file this way fills it with zero bytes. They contain no line end, so everything
    // after the triangle is one line, number 20, far longer than a line may be. Reaching that
    // error proves that the size itself was accepted.
    std::filesystem::resize_file(atBound, MaxGmsFileSize);
    Model = std::make_unique<TGLMultyMesh>();
    const auto longLine = Raised<EInOutError>([&] { Model->LoadFromFile(atBound, Sink()); });
    EXPECT_STREQ(longLine.what(), "Invalid numeric input") << "read as far as its first line that is too long";
    EXPECT_EQ(longLine.Where, atBound + ":20: a line longer than " + std::to_string(MaxGmsLineLength) + " bytes");
    EXPECT_EQ(Frames(), 1u);

    const std::string beyond = Folder.Write("beyond.gms", GmsTriangle());
    // The start is the same sound triangle and only the size differs, by one byte. With the size
    // checked first the frame count stays 0, where the file at the bound gave 1.
    std::filesystem::resize_file(beyond, MaxGmsFileSize + 1);
    Model = std::make_unique<TGLMultyMesh>();
    const auto error = Raised<EOutOfMemory>([&] { Model->LoadFromFile(beyond, Sink()); });
    EXPECT_STREQ(error.what(), "Out of memory");
    EXPECT_EQ(error.Where, beyond + ": " + std::to_string(MaxGmsFileSize + 1) + " bytes, more than a model file may have (" +
                               std::to_string(MaxGmsFileSize) + ")");
    ASSERT_TRUE(Model->Meshes);
    EXPECT_EQ(Frames(), 0u) << "not even the triangle at its start is read";
}

namespace {
// FirstDifference returns an empty text for equal arrays, so a failure prints where they part
// instead of two whole arrays. The extent is compared by its bits, because both models should come
// from the same calculation and not merely be close.
void ExpectSameFrame(const TGmsFrame& Drawn, const TGmsFrame& Data)
{
    EXPECT_EQ(FirstDifference(Drawn.Vertices, Data.Vertices), "");
    EXPECT_EQ(FirstDifference(Drawn.Faces, Data.Faces), "");
    EXPECT_EQ(FirstDifference(Drawn.FaceNormals, Data.FaceNormals), "");
    EXPECT_EQ(FirstDifference(Drawn.VertexNormals, Data.VertexNormals), "");
    EXPECT_EQ(Drawn.VertexCount, Data.VertexCount);
    EXPECT_EQ(Drawn.FaceCount, Data.FaceCount);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Drawn.Extent), std::bit_cast<std::uint32_t>(Data.Extent));
}
// The counts are compared as well as the arrays, since a count of 0 or less is kept as read and
// cannot be told from the size of an empty array.
void ExpectSameTexture(const TGmsTexture& Drawn, const TGmsTexture& Data)
{
    EXPECT_EQ(FirstDifference(Drawn.TexVertices, Data.TexVertices), "");
    EXPECT_EQ(FirstDifference(Drawn.TexFaces, Data.TexFaces), "");
    EXPECT_EQ(Drawn.TexVertexCount, Data.TexVertexCount);
    EXPECT_EQ(Drawn.TexFaceCount, Data.TexFaceCount);
    EXPECT_EQ(Drawn.TexturePresent, Data.TexturePresent);
}
// What a load ended with: the error's type, message and place, or nothing.
template <class Load>
std::string Ending(Load&& Run)
{
    try {
        Run();
    } catch (const Exception& error) {
        return std::string(typeid(error).name()) + " " + error.what() + " @ " + error.Where;
    }
    return "";
}
}  // namespace

// The model that tools read without drawing comes from the same reader: the same frames, texture and
// messages, and the same partial read when an error ends the load.
TEST_F(GmsReader, AModelReadWithoutDrawingHoldsWhatTheProgramsModelHolds)
{
    std::string failedTexture = GmsTexture({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}});
    // Dropping the colon makes this the section that reports a message and lets the load go on, so
    // the messages are compared on a load that produces one.
    failedTexture.replace(failedTexture.find("Texture vertices:"), 17, "Texture vertices");
    // Ends says whether the load must stop with an error. Without it, two loads that both failed
    // where they should succeed would still agree with each other.
    const struct { const char* Name; std::string Text; bool Ends; } cases[] = {
        {"the worked layout", WorkedLayout, false},
        {"a texture that is not present between two frames", GmsTriangle() + failedTexture + GmsTriangle(), false},
        {"a row that is not numbers after a textured frame",
         std::string(WorkedLayout) + "New object\nnumverts numfaces\n1 0\nv\n1,5 0 0\n", true},
        {"a face outside its frame after a frame", GmsTriangle() + GmsObject({{0, 0, 0}}, {{1, 1, 2}}, {{0, 0, 1}}, {{0, 0, 1}}),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = Folder.Write("both.gms", c.Text);
        Model = std::make_unique<TGLMultyMesh>();
        std::vector<std::string> drawnMessages, dataMessages;
        // Both loads read the same file, so even the place in the error text must match.
        const std::string drawnEnding =
            Ending([&] { Model->LoadFromFile(file, [&](const std::string& m) { drawnMessages.push_back(m); }); });
        TGmsModel data;
        const std::string dataEnding =
            Ending([&] { data.LoadFromFile(file, [&](const std::string& m) { dataMessages.push_back(m); }); });
        EXPECT_EQ(drawnEnding.empty(), !c.Ends) << drawnEnding;
        EXPECT_EQ(dataEnding, drawnEnding);
        EXPECT_EQ(dataMessages, drawnMessages);
        // Every case has at least one sound frame before any error, so the comparison below is
        // never empty. The equal sizes are asserted next because the loop indexes both lists with
        // one counter.
        ASSERT_GE(Frames(), 1u);
        ASSERT_EQ(data.Frames.size(), Frames());
        for (std::size_t i = 0; i < Frames(); ++i) ExpectSameFrame(Frame(i), data.Frames[i]);
        ExpectSameTexture(*Model, data);
    }
}

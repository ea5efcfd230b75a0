// Init's fixed state and display lists, read back from a real context, and the stair flights.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "scene/DisplayLists.h"
#include "tests/scene/SceneFixture.h"
#include "tests/scene/SceneRecorder.h"
#include "tests/support/GLTestContext.h"

namespace {
// gtest builds a new fixture object for each test. Context is a member, so it is constructed
// before SetUp and destroyed after TearDown, and the GL calls in both have it to work on.
class Lists : public testing::Test {
protected:
    void SetUp() override
    {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void TearDown() override
    {
        for (GLuint list : {StepList, DoorList, WideStepList}) glDeleteLists(list, 1);
    }
    GLTestContext Context;
};

bool IsEnabled(GLenum Capability) { return glIsEnabled(Capability) == GL_TRUE; }

// The name of the list being recorded, or 0 when none is open. The start value of -1 keeps a query
// that wrote nothing from passing as "none open".
GLint ListIndex()
{
    GLint index = -1;
    glGetIntegerv(GL_LIST_INDEX, &index);
    return index;
}

// A point of a list's geometry and the texture coordinate it carries.
struct Corner { double X, Y, Z, S, T; };

// The distinct corners a list draws, in its own frame: fed back through an identity projection and a
// modelview scaled by 1/10, then mapped back.
std::vector<Corner> FeedBackCorners(GLuint List, int Width, int Height)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Corners outside the -1 to 1 clip volume would be cut off and come back as other points. At a
    // tenth of the size the door's farthest corner, at 8, lies at 0.8 and survives unclipped.
    glScalef(0.1f, 0.1f, 0.1f);
    std::vector<GLfloat> buffer(1 << 14);
    // The buffer has to be named before feedback mode is entered; GL refuses the mode change
    // otherwise.
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glCallList(List);
    // Leaving feedback mode returns the number of floats written, or a negative number if the
    // buffer overflowed. In that case the loop below does not run and the result is empty, which
    // the comparison of sizes in ExpectSameCorners reports.
    const GLint used = glRenderMode(GL_RENDER);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    // Each vertex in this format is x, y, z, then four colour values, then four texture
    // coordinates, so S and T are at indices 7 and 8.
    constexpr int vertexFloats = 3 + 4 + 4;
    std::vector<Corner> corners;
    for (GLint i = 0; i < used;) {
        const GLint token = GLint(buffer[size_t(i++)]);
        EXPECT_EQ(token, GL_POLYGON_TOKEN);
        // The length of a record depends on its token, so after an unexpected one the position of
        // the next record is unknown and reading stops.
        if (token != GL_POLYGON_TOKEN) break;
        const int count = int(buffer[size_t(i++)]);
        for (int v = 0; v < count; ++v, i += vertexFloats) {
            const GLfloat* f = &buffer[size_t(i)];
            // Undoes the viewport mapping, then the scale. With a width of 200, X = 8 was scaled
            // to 0.8 and landed at pixel 180: 180 / 100 - 1 = 0.8, times 10 is 8. Depth runs from
            // 0 to 1, hence the factor 2. This holds only while the viewport starts at 0, 0 and
            // measures Width by Height.
            const Corner c{(f[0] / (Width / 2.0) - 1) * 10, (f[1] / (Height / 2.0) - 1) * 10, (f[2] * 2 - 1) * 10,
                           f[7], f[8]};
            // Neighbouring polygons repeat their shared corners, and GL may split a quad into
            // triangles. Merging equal corners makes the result independent of that; two corners
            // at one place with different texture coordinates stay separate.
            const bool seen = std::any_of(corners.begin(), corners.end(), [&](const Corner& o) {
                return std::abs(o.X - c.X) < 1e-3 && std::abs(o.Y - c.Y) < 1e-3 && std::abs(o.Z - c.Z) < 1e-3 &&
                       std::abs(o.S - c.S) < 1e-4 && std::abs(o.T - c.T) < 1e-4;
            });
            if (!seen) corners.push_back(c);
        }
    }
    return corners;
}

// Compares the two sets whatever order the corners were drawn in. Both vectors are taken by value
// because they are sorted here, and Actual is also rounded.
void ExpectSameCorners(std::vector<Corner> Actual, std::vector<Corner> Expected, const std::string& What)
{
    const auto order = [](const Corner& a, const Corner& b) {
        return std::tie(a.X, a.Y, a.Z, a.S, a.T) < std::tie(b.X, b.Y, b.Z, b.S, b.T);
    };
    // Without this, -4.0003 and -3.9998 would sort by their noise instead of passing the decision
    // on to Y. Expected positions must therefore have at most two decimals.
    for (auto& c : Actual) {  // round to the precision that is checked, so the order is stable
        c.X = std::round(c.X * 100) / 100;
        c.Y = std::round(c.Y * 100) / 100;
        c.Z = std::round(c.Z * 100) / 100;
    }
    std::sort(Actual.begin(), Actual.end(), order);
    std::sort(Expected.begin(), Expected.end(), order);
    // A fatal check, since the loop below indexes both vectors by the size of one.
    ASSERT_EQ(Actual.size(), Expected.size()) << What;
    for (size_t i = 0; i < Actual.size(); ++i) {
        EXPECT_NEAR(Actual[i].X, Expected[i].X, 0.005) << What << " corner " << i;
        EXPECT_NEAR(Actual[i].Y, Expected[i].Y, 0.005) << What << " corner " << i;
        EXPECT_NEAR(Actual[i].Z, Expected[i].Z, 0.005) << What << " corner " << i;
        EXPECT_NEAR(Actual[i].S, Expected[i].S, 1e-5) << What << " corner " << i;
        EXPECT_NEAR(Actual[i].T, Expected[i].T, 1e-5) << What << " corner " << i;
    }
}

void ExpectMatrix(const GLMatrix& Actual, const GLMatrix& Expected, const std::string& What)
{
    for (int e = 0; e < 16; ++e) EXPECT_NEAR(Actual.M[e], Expected.M[e], 1e-5) << What << ", element " << e;
}

// GL stores matrices column by column, so the offsets are elements 12, 13 and 14.
GLMatrix Translation(double X, double Y, double Z)
{
    GLMatrix m{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, float(X), float(Y), float(Z), 1}};
    return m;
}
}  // namespace

TEST_F(Lists, InitSetsTheFixedStateAndCompilesThreeListsWithoutSpecifyingAnImage)
{
    // Init reads its bitmaps by relative name, so the folder has to be entered before it runs.
    SceneFolder folder;
    SetFixedStateAndCompileLists();

    for (GLenum capability : {GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0, GL_NORMALIZE, GL_TEXTURE_2D})
        EXPECT_TRUE(IsEnabled(capability)) << "capability 0x" << std::hex << capability;
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.4f);
    EXPECT_FLOAT_EQ(colour[1], 0.0f);
    EXPECT_FLOAT_EQ(colour[2], 0.0f);
    GLint minFilter = 0, magFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_NEAREST);
    EXPECT_EQ(magFilter, GL_NEAREST);

    EXPECT_TRUE(glIsList(StepList));
    EXPECT_TRUE(glIsList(WideStepList));
    EXPECT_TRUE(glIsList(DoorList));
    EXPECT_FALSE(glIsList(2));
    EXPECT_EQ(ListIndex(), 0) << "no list is left open";
    // The images went into the lists; none has been specified yet.
    EXPECT_EQ(CurrentImageSize().Width, 0);
    // The stack is never shallower than 1, so this depth means that each push was matched by a
    // pop.
    EXPECT_EQ(ModelviewStackDepth(), 1);
}

TEST_F(Lists, EachCallSpecifiesTheImageOfItsBitmapAndLeavesTheMatrixAsItWas)
{
    const struct { GLuint List; const char* Image; } cases[] = {
        {StepList, "Копия Ступенька2.bmp"}, {WideStepList, "ступен2.bmp"}, {DoorList, "Дверь.bmp"}};
    SceneFolder folder;
    SetFixedStateAndCompileLists();
    std::filesystem::remove_all(folder.Path());  // a call reads no file
    // A matrix other than the identity shows up a list that resets the matrix instead of restoring
    // it.
    glTranslatef(1, 2, 3);
    glRotatef(30, 0, 1, 0);
    const GLMatrix before = CurrentMatrix(GL_MODELVIEW_MATRIX);
    for (const auto& c : cases) {
        glCallList(c.List);
        const std::string what = std::string("list ") + std::to_string(c.List);
        const FixtureImage& image = SceneImage(c.Image);
        EXPECT_EQ(CurrentImageSize().Width, image.Width) << what;
        EXPECT_EQ(CurrentImageSize().Height, image.Height) << what;
        GLint internalFormat = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
        EXPECT_EQ(internalFormat, 3) << what << ": three components, as the bitmap was uploaded";
        // Every texel is the bitmap's own colour, so the recorded upload is that file's.
        const std::vector<unsigned char> texels = CurrentImageTexels();
        // Width times height copies of the one colour, with no padding between rows, which is how
        // CurrentImageTexels returns them.
        std::vector<unsigned char> bitmap;
        for (int texel = 0; texel < image.Width * image.Height; ++texel) bitmap.insert(bitmap.end(), {image.R, image.G, image.B});
        EXPECT_EQ(texels, bitmap) << what;
        ExpectMatrix(CurrentMatrix(GL_MODELVIEW_MATRIX), before, what);
        EXPECT_EQ(ModelviewStackDepth(), 1) << what;
    }
}

TEST_F(Lists, DrawTheirStepsAndDoorPanelInTheirOwnFrame)
{
    const std::vector<Corner> step = {
        {-4, -1, 0, 0, 0}, {4, -1, 0, 1, 0}, {4, 1, 0, 1, 0.1}, {-4, 1, 0, 0, 0.2},  // riser
        {4, 0, -1, 0, 0},  {-4, 0, -1, 1, 0}, {-4, 0, 1, 1, 0.9}, {4, 0, 1, 0, 0.9}, // tread
    };
    std::vector<Corner> wideStep = step;
    // The wide step differs only in X: 4 becomes 7 and -4 becomes -7, while the texture
    // coordinates stay as they are.
    for (auto& c : wideStep) c.X *= 7.0 / 4.0;
    // Front, back and edge strip have four corners each, but two of the strip's equal the back
    // face's in place and texture coordinate, so FeedBackCorners returns ten, not twelve.
    const std::vector<Corner> door = {
        {0, 0, 4, 0, 0},    {8, 0, 4, 1, 0},    {8, 0, -6, 1, 1},    {0, 0, -6, 0, 1},     // front
        {0, -0.1, 4, 0, 0}, {8, -0.1, 4, 1, 0}, {8, -0.1, -6, 1, 1}, {0, -0.1, -6, 0, 1},  // back
        {0, 0.4, 4, 1, 0},  {0, 0.4, -6, 1, 1},  // the edge strip's other corners are the back face's
    };
    const struct { GLuint List; const std::vector<Corner>& Expected; } cases[] = {
        {StepList, step}, {WideStepList, wideStep}, {DoorList, door}};
    SceneFolder folder;
    SetFixedStateAndCompileLists();
    for (const auto& c : cases)
        ExpectSameCorners(FeedBackCorners(c.List, Context.Width(), Context.Height()), c.Expected,
                          "list " + std::to_string(c.List));
}

TEST_F(Lists, FlightsCallTheirListTwicePerPassAndLeaveTheMatrixAtTheTop)
{
    // Pass k calls the list at offset k and again at k + 1, each offset being that far up Y and
    // back along -Z. For n = 0 that gives 0, 1; for n = 6, seven passes give fourteen calls,
    // ending with 6, 7. A negative n draws nothing.
    const struct { void (*Draw)(std::int32_t); GLuint List; std::int32_t N; std::vector<int> Offsets; } cases[] = {
        {DrawStairs, StepList, -1, {}},
        {DrawStairs, StepList, -100, {}},
        {DrawStairs, StepList, 0, {0, 1}},
        {DrawStairs, StepList, 6, {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7}},
        {DrawWideStairs, WideStepList, 6, {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7}},
    };
    SceneFolder folder;
    SetFixedStateAndCompileLists();
    for (const auto& c : cases) {
        const std::string what = "list " + std::to_string(c.List) + ", n = " + std::to_string(c.N);
        // Starting from the identity makes each recorded matrix the flight's own translation.
        glLoadIdentity();
        Recorder().Start();
        c.Draw(c.N);
        Recorder().Stop();
        const auto& calls = Recorder().ListCalls;
        ASSERT_EQ(calls.size(), c.Offsets.size()) << what;
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].List, c.List) << what;
            ExpectMatrix(calls[i].Matrix, Translation(0, c.Offsets[i], -c.Offsets[i]), what + ", call " + std::to_string(i));
        }
        // Each pass moves the matrix on by one step and leaves it there: n = 6 ends at (0, 7, -7).
        // For n = -100 the count is held at 0, so the identity is expected.
        const int passes = std::max(c.N + 1, 0);
        ExpectMatrix(CurrentMatrix(GL_MODELVIEW_MATRIX), Translation(0, passes, -passes), what + ", matrix left");
        EXPECT_EQ(ModelviewStackDepth(), 1) << what;
    }
}

// A bitmap that cannot be read while a list is recorded: the error goes on to the caller, but the list
// is closed (the context is not left recording) and dropped, so calling it later does nothing.
TEST_F(Lists, InitClosesAndDropsTheListWhoseBitmapCannotBeRead)
{
    // The rows follow the recording order, StepList, WideStepList, DoorList: the lists before the
    // failing one stay compiled, while that one and those after it must not exist.
    const struct { const char* Missing; std::vector<GLuint> Compiled, NotCompiled; } cases[] = {
        {"Копия Ступенька2.bmp", {}, {StepList, WideStepList, DoorList}},
        {"ступен2.bmp", {StepList}, {WideStepList, DoorList}},
        {"Дверь.bmp", {StepList, WideStepList}, {DoorList}},
    };
    for (const auto& c : cases) {
        // The cases share one context, so lists compiled in the round before would otherwise still
        // answer glIsList. Deleting names that have no list is ignored by GL.
        TearDown();
        SceneFolder folder({c.Missing});
        try {
            SetFixedStateAndCompileLists();
            ADD_FAILURE() << "Init went through without " << c.Missing;
        } catch (const EFOpenError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Cannot open file ") + c.Missing);
        }
        EXPECT_EQ(ListIndex(), 0) << c.Missing;
        for (GLuint list : c.Compiled) EXPECT_TRUE(glIsList(list)) << c.Missing << ", list " << list;
        for (GLuint list : c.NotCompiled) EXPECT_FALSE(glIsList(list)) << c.Missing << ", list " << list;

        glLoadIdentity();
        // GL ignores a call to an undefined list, and the compiled ones restore the matrix, so the
        // identity must remain in every case.
        for (GLuint list : {StepList, WideStepList, DoorList}) glCallList(list);
        ExpectMatrix(CurrentMatrix(GL_MODELVIEW_MATRIX), Translation(0, 0, 0), c.Missing);
        EXPECT_EQ(ModelviewStackDepth(), 1) << c.Missing;
    }
}

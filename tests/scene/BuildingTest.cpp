// Where the building really puts its surfaces, doors, stairs and sofa, and the image each is drawn
// with: everything the sequence issues is recorded in building coordinates and held against tables of
// expected places. The tables name each surface and door by the block function of scene/Building.cpp
// that draws it and its place among that function's surfaces or doors.
#include <algorithm>
#include <set>
#include <stdexcept>
#include <cmath>
#include <string>
#include <vector>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "models/Mesh.h"
#include "scene/Building.h"
#include "scene/DisplayLists.h"
#include "scene/FrameErrors.h"
#include "scene/SceneState.h"
#include "tests/scene/SceneFixture.h"
#include "tests/scene/SceneRecorder.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/MessageRecorder.h"

namespace {
constexpr double Tolerance = 0.005;  // two decimals

struct Range { double Min, Max; };
struct Box { Range X, Y, Z; };

const char* const StepImage = "Копия Ступенька2.bmp";
const char* const WideStepImage = "ступен2.bmp";
const char* const DoorImage = "Дверь.bmp";

Box BoundsOf(const std::vector<Vec3>& Points)
{
    Box b{{1e30, -1e30}, {1e30, -1e30}, {1e30, -1e30}};
    for (const Vec3& p : Points) {
        b.X = {std::min(b.X.Min, p.X), std::max(b.X.Max, p.X)};
        b.Y = {std::min(b.Y.Min, p.Y), std::max(b.Y.Max, p.Y)};
        b.Z = {std::min(b.Z.Min, p.Z), std::max(b.Z.Max, p.Z)};
    }
    return b;
}

void ExpectBox(const Box& Actual, const Box& Expected, const std::string& What)
{
    EXPECT_NEAR(Actual.X.Min, Expected.X.Min, Tolerance) << What << ": x from";
    EXPECT_NEAR(Actual.X.Max, Expected.X.Max, Tolerance) << What << ": x to";
    EXPECT_NEAR(Actual.Y.Min, Expected.Y.Min, Tolerance) << What << ": y from";
    EXPECT_NEAR(Actual.Y.Max, Expected.Y.Max, Tolerance) << What << ": y to";
    EXPECT_NEAR(Actual.Z.Min, Expected.Z.Min, Tolerance) << What << ": z from";
    EXPECT_NEAR(Actual.Z.Max, Expected.Z.Max, Tolerance) << What << ": z to";
}

// The corners of a box given in a list's own frame, carried into building coordinates.
std::vector<Vec3> CornersInBuilding(const GLMatrix& List, Box InList)
{
    std::vector<Vec3> corners;
    for (double x : {InList.X.Min, InList.X.Max})
        for (double y : {InList.Y.Min, InList.Y.Max})
            for (double z : {InList.Z.Min, InList.Z.Max}) corners.push_back(Transform(List, {x, y, z}));
    return corners;
}

// The door panel's two faces in the door list's frame.
const Box DoorPanel{{0, 8}, {-0.1, 0}, {-6, 4}};

// The Nth surface (or door) that a block function of the building draws, counting from 1.
struct Part { const char* Block; int Nth; };

std::string Name(const Part& P, const char* Kind)
{
    return std::string(P.Block) + ", " + Kind + " " + std::to_string(P.Nth);
}

// How many surfaces and how many doors each block function draws, in the building's order.
struct Count { const char* Block; int Number; };
const Count SurfacesOfBlocks[] = {
    {"DrawHeadOfNarrowFlight", 2},           {"DrawCeilingOfUpperLevel", 1},      {"DrawLanding", 1},
    {"DrawBackWallOfUpperLevel", 1},         {"DrawFrontWallAndWallAboveDoor1", 2}, {"DrawUpperFloorAndOuterPlanes", 3},
    {"DrawSideWallOfUpperLevelAndDoor1", 1}, {"DrawLiftShaftAndPlatform", 5},     {"DrawLowerFloorAndSideWall", 2},
    {"DrawWallWithDoor3", 1},                {"DrawStairwellDoorAndWideFlight", 1}, {"DrawStairwellWall", 1},
};
const Count DoorsOfBlocks[] = {
    {"DrawHeadOfNarrowFlight", 1}, {"DrawSideWallOfUpperLevelAndDoor1", 2}, {"DrawDoor2", 1},
    {"DrawLowerFloorAndSideWall", 1}, {"DrawWallWithDoor3", 1}, {"DrawStairwellDoorAndWideFlight", 1},
};

template <size_t N>
size_t IndexIn(const Count (&Blocks)[N], const Part& P)
{
    size_t before = 0;
    for (const Count& block : Blocks) {
        if (std::string(block.Block) == P.Block && P.Nth >= 1 && P.Nth <= block.Number) return before + size_t(P.Nth - 1);
        before += size_t(block.Number);
    }
    throw std::logic_error(std::string("no such part: ") + P.Block + " " + std::to_string(P.Nth));
}

template <size_t N>
size_t Total(const Count (&Blocks)[N])
{
    size_t total = 0;
    for (const Count& block : Blocks) total += size_t(block.Number);
    return total;
}

size_t SurfaceIndex(const Part& P) { return IndexIn(SurfacesOfBlocks, P); }
size_t DoorIndex(const Part& P) { return IndexIn(DoorsOfBlocks, P); }

class Building : public testing::Test {
protected:
    void SetUp() override
    {
        ResetSceneStateToLoadValues();
        FrameErrors.Clear();
        MessageRecorder::Clear();
        SetFixedStateAndCompileLists();  // the lists, with the fixture's images
        // A sofa with one empty frame: the draw is recorded and emits nothing.
        SofaMesh = std::make_unique<WatchedModel>();
        SofaMesh->Meshes = std::make_unique<std::vector<std::unique_ptr<TGLMesh>>>();
        SofaMesh->Meshes->push_back(std::make_unique<TGLMesh>());
        SofaMesh->Meshes->back()->Owner = SofaMesh.get();
    }
    void TearDown() override
    {
        Recorder().Stop();
        SofaMesh.reset();
        for (GLuint list : {StepList, DoorList, WideStepList}) glDeleteLists(list, 1);
    }

    // Draws the building from the building frame at depth 1, as the frame does, and records it.
    void RecordBuilding()
    {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glPushMatrix();
        const int depth = ModelviewStackDepth();
        Recorder().Start();
        DrawBuilding();
        Recorder().Stop();
        EXPECT_EQ(ModelviewStackDepth(), depth) << "the building starts and ends at the same depth";
        glPopMatrix();
    }

    std::vector<RecordedListCall> CallsOf(unsigned List) const
    {
        std::vector<RecordedListCall> calls;
        for (const auto& call : Recorder().ListCalls)
            if (call.List == List) calls.push_back(call);
        return calls;
    }

    GLTestContext Context;
    SceneFolder Folder;
};

std::vector<Vec3> Positions(const RecordedSurface& Surface)
{
    std::vector<Vec3> points;
    for (const auto& corner : Surface.Corners) points.push_back(corner.Position);
    return points;
}
}  // namespace

// Each surface's place in building coordinates and the image it is drawn with. The step image of the two small panels and the wide-step image of the bottom
// landing are still in force from the flight before them; the ceiling asks for "Дверь6.bmp" and gets
// the one wall image, "дверь6.bmp".
TEST_F(Building, EverySurfaceLiesInItsPlaceWithItsImage)
{
    struct Case { Part Surface; Box Place; const char* Image; };
    const Case cases[] = {
        {{"DrawHeadOfNarrowFlight", 1}, {{-11, -11}, {5, 7}, {-1, 1}}, StepImage},
        {{"DrawHeadOfNarrowFlight", 2}, {{-11, -11}, {3, 5}, {-1, 1}}, StepImage},
        {{"DrawCeilingOfUpperLevel", 1}, {{-10, 12}, {12, 12}, {-7, 1}}, "дверь6.bmp"},
        {{"DrawLanding", 1}, {{-10, -4}, {2, 2}, {-6.9, 1}}, "Безымянный2.bmp"},
        {{"DrawBackWallOfUpperLevel", 1}, {{-10.1, 12}, {-6.5, 12}, {-7, -7}}, "дверь6.bmp"},
        {{"DrawFrontWallAndWallAboveDoor1", 1}, {{-10.1, 5.1}, {-6.5, 12}, {1, 1}}, "Копия Дверь6.bmp"},
        {{"DrawFrontWallAndWallAboveDoor1", 2}, {{5.1, 12.1}, {2.8, 12}, {1, 1}}, "дверь6.bmp"},
        {{"DrawUpperFloorAndOuterPlanes", 1}, {{-10.1, 169.1}, {-6.2, -6.2}, {-154, 1}}, "post-51-11520725011.bmp"},
        {{"DrawUpperFloorAndOuterPlanes", 2}, {{-20.1, 169.1}, {-156.2, 8.8}, {-34, -34}}, "post-51-11520725011.bmp"},
        {{"DrawUpperFloorAndOuterPlanes", 3}, {{-1, -1}, {-153.2, 11.8}, {-204.1, -14.9}}, "post-51-11520725011.bmp"},
        {{"DrawSideWallOfUpperLevelAndDoor1", 1}, {{12, 12}, {-6.3, 12}, {-7, 1}}, "дверь6.bmp"},
        {{"DrawLiftShaftAndPlatform", 1}, {{11.99, 11.99}, {-26.3, 12}, {0.9, 8.9}}, "123321.bmp"},
        {{"DrawLiftShaftAndPlatform", 2}, {{4.99, 4.99}, {-26.3, 12}, {0.9, 8.9}}, "123321.bmp"},
        {{"DrawLiftShaftAndPlatform", 3}, {{3.69, 25.99}, {-7, -7}, {0.9, 9.9}}, "123321.bmp"},
        {{"DrawLiftShaftAndPlatform", 4}, {{3.69, 26.99}, {-32, 8}, {8.9, 8.9}}, "123321.bmp"},
        {{"DrawLiftShaftAndPlatform", 5}, {{3.69, 26.99}, {-10, -6.3}, {0.9, 0.9}}, "123321.bmp"},
        {{"DrawLowerFloorAndSideWall", 1}, {{-56.01, 64.89}, {-20, -20}, {-49.1, 50.9}}, "дверь6.bmp"},
        {{"DrawLowerFloorAndSideWall", 2}, {{3.99, 3.99}, {-20.9, -10}, {-12.1, 22.9}}, "дверь6.bmp"},
        {{"DrawWallWithDoor3", 1}, {{10.99, 33.99}, {-22.9, -5}, {-9.1, -9.1}}, "дверь6.bmp"},
        {{"DrawStairwellDoorAndWideFlight", 1}, {{0.99, 51.89}, {-34, -34}, {-72.1, -55.1}}, WideStepImage},
        {{"DrawStairwellWall", 1}, {{2.89, 2.89}, {-26.1, 44.8}, {-79, -17}}, "дверь6.bmp"},
    };
    RecordBuilding();
    const auto& surfaces = Recorder().Surfaces;
    ASSERT_EQ(surfaces.size(), Total(SurfacesOfBlocks));
    ASSERT_EQ(std::size(cases), Total(SurfacesOfBlocks)) << "every surface has its case";
    for (const auto& c : cases) {
        const RecordedSurface& surface = surfaces[SurfaceIndex(c.Surface)];
        const std::string what = Name(c.Surface, "surface");
        ExpectBox(BoundsOf(Positions(surface)), c.Place, what);
        EXPECT_EQ(surface.Image, c.Image) << what;
    }
}

TEST_F(Building, EveryDoorLiesInItsPlace)
{
    struct Case { Part Door; Box Panel; };
    const Case cases[] = {
        {{"DrawHeadOfNarrowFlight", 1}, {{-10.1, -10}, {2, 12}, {-7, 1}}},
        {{"DrawSideWallOfUpperLevelAndDoor1", 1}, {{11.89, 11.99}, {-7, 3}, {-7, 1}}},
        {{"DrawSideWallOfUpperLevelAndDoor1", 2}, {{3.99, 11.99}, {-7, 3}, {0.9, 1}}},
        {{"DrawDoor2", 1}, {{3.99, 11.99}, {-20, -10}, {0.8, 0.9}}},
        {{"DrawLowerFloorAndSideWall", 1}, {{3.99, 4.09}, {-19, -9}, {-18.1, -10.1}}},
        {{"DrawWallWithDoor3", 1}, {{3.99, 11.99}, {-20, -10}, {-9.1, -9}}},
        {{"DrawStairwellDoorAndWideFlight", 1}, {{2.89, 2.99}, {-20, -10}, {-37.1, -29.1}}},
    };
    RecordBuilding();
    const auto doors = CallsOf(DoorList);
    ASSERT_EQ(doors.size(), Total(DoorsOfBlocks));
    ASSERT_EQ(std::size(cases), Total(DoorsOfBlocks)) << "every door has its case";
    for (const auto& c : cases)
        ExpectBox(BoundsOf(CornersInBuilding(doors[DoorIndex(c.Door)].Matrix, DoorPanel)), c.Panel, Name(c.Door, "door"));
}

// Each swinging door turns about its vertical hinge; at 80 degrees its free edge has swung toward -z.
// No other surface, list call or model moves with it.
TEST_F(Building, DoorsAtEightyDegreesSwingAboutTheirHingesAndNothingElseMoves)
{
    struct Case { const char* Name; int* Angle; Part Door; double HingeX, HingeZ, FreeX, FreeZ; };
    const Case cases[] = {
        {"door 1", &DoorAngle1, {"DrawSideWallOfUpperLevelAndDoor1", 2}, 11.99, 0.9, 10.6, -6.98},
        {"door 2", &DoorAngle2, {"DrawDoor2", 1}, 3.99, 0.9, 5.38, -6.98},
        {"door 3", &DoorAngle3, {"DrawWallWithDoor3", 1}, 11.99, -9.1, 10.6, -16.98},
    };
    RecordBuilding();
    const SceneRecorder closed = Recorder();
    for (const auto& c : cases) {
        *c.Angle = 80;
        RecordBuilding();
        *c.Angle = 0;
        const auto doors = CallsOf(DoorList);
        ASSERT_EQ(doors.size(), Total(DoorsOfBlocks));
        const GLMatrix& door = doors[DoorIndex(c.Door)].Matrix;
        for (double z : {-6.0, 4.0}) {
            const Vec3 hinge = Transform(door, {0, 0, z});
            EXPECT_NEAR(hinge.X, c.HingeX, Tolerance) << c.Name << " hinge";
            EXPECT_NEAR(hinge.Z, c.HingeZ, Tolerance) << c.Name << " hinge";
            const Vec3 free = Transform(door, {8, 0, z});
            EXPECT_NEAR(free.X, c.FreeX, Tolerance) << c.Name << " free edge";
            EXPECT_NEAR(free.Z, c.FreeZ, Tolerance) << c.Name << " free edge";
        }
        // Everything else is where it was with the doors closed.
        const auto& open = Recorder();
        ASSERT_EQ(open.Surfaces.size(), closed.Surfaces.size());
        for (size_t i = 0; i < open.Surfaces.size(); ++i)
            ExpectBox(BoundsOf(Positions(open.Surfaces[i])), BoundsOf(Positions(closed.Surfaces[i])),
                      std::string(c.Name) + " open, surface " + std::to_string(i));
        ASSERT_EQ(open.ListCalls.size(), closed.ListCalls.size());
        size_t doorsSeen = 0;
        for (size_t i = 0; i < open.ListCalls.size(); ++i) {
            if (open.ListCalls[i].List == DoorList && doorsSeen++ == DoorIndex(c.Door)) continue;  // the open door
            for (int e = 0; e < 16; ++e)
                EXPECT_NEAR(open.ListCalls[i].Matrix.M[e], closed.ListCalls[i].Matrix.M[e], 1e-4)
                    << c.Name << " open, list call " << i;
        }
        ASSERT_EQ(open.ModelDraws.size(), 1u);
        for (int e = 0; e < 16; ++e)
            EXPECT_NEAR(open.ModelDraws[0].Matrix.M[e], closed.ModelDraws[0].Matrix.M[e], 1e-4) << c.Name << " sofa";
    }
}

TEST_F(Building, TheLiftPlatformAloneFollowsLiftOffset)
{
    const struct { double Offset; double PlatformY; } cases[] = {{0.0, -7}, {12.5, -19.5}};
    const size_t platform = SurfaceIndex({"DrawLiftShaftAndPlatform", 3});
    RecordBuilding();
    const SceneRecorder atRest = Recorder();
    for (const auto& c : cases) {
        LiftOffset = c.Offset;
        RecordBuilding();
        const auto& surfaces = Recorder().Surfaces;
        ASSERT_EQ(surfaces.size(), atRest.Surfaces.size());
        for (size_t i = 0; i < surfaces.size(); ++i) {
            Box expected = BoundsOf(Positions(atRest.Surfaces[i]));
            if (i == platform) expected.Y = {c.PlatformY, c.PlatformY};
            ExpectBox(BoundsOf(Positions(surfaces[i])), expected,
                      "LiftOffset " + std::to_string(c.Offset) + ", surface " + std::to_string(i));
        }
    }
}

TEST_F(Building, TheNarrowFlightClimbsTowardMinusX)
{
    // Stair k of the flight: the riser in the plane x = 3.7 - k and the tread at y = -5.2 + k.
    const int offsets[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7};
    RecordBuilding();
    const auto steps = CallsOf(StepList);
    ASSERT_EQ(steps.size(), std::size(offsets));
    for (size_t i = 0; i < steps.size(); ++i) {
        const double k = offsets[i];
        const std::string what = "step list call " + std::to_string(i);
        ExpectBox(BoundsOf(CornersInBuilding(steps[i].Matrix, {{-4, 4}, {-1, 1}, {0, 0}})),
                  {{3.7 - k, 3.7 - k}, {-6.2 + k, -4.2 + k}, {-7, 1}}, what + " riser");
        ExpectBox(BoundsOf(CornersInBuilding(steps[i].Matrix, {{-4, 4}, {0, 0}, {-1, 1}})),
                  {{2.7 - k, 4.7 - k}, {-5.2 + k, -5.2 + k}, {-7, 1}}, what + " tread");
    }
}

TEST_F(Building, TheWideFlightRunsDownToTheBottomLandingInTwoRuns)
{
    // The first run's stairs have their origins at (9.99, -34 + k, -61.1 + k); the second run goes on
    // from the top of the first, 7 higher and 7 further toward +z, up to the floor of level 2.
    const int offsets[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7};
    RecordBuilding();
    const auto steps = CallsOf(WideStepList);
    ASSERT_EQ(steps.size(), 2 * std::size(offsets));
    for (size_t i = 0; i < steps.size(); ++i) {
        const double k = offsets[i % 14] + (i < 14 ? 0 : 7);
        const std::string what = "wide step list call " + std::to_string(i);
        const Vec3 origin = Transform(steps[i].Matrix, {0, 0, 0});
        EXPECT_NEAR(origin.X, 9.99, Tolerance) << what;
        EXPECT_NEAR(origin.Y, -34 + k, Tolerance) << what;
        EXPECT_NEAR(origin.Z, -61.1 + k, Tolerance) << what;
        // The flight is turned so that the list's riser lies flat and its tread stands upright.
        ExpectBox(BoundsOf(CornersInBuilding(steps[i].Matrix, {{-7, 7}, {-1, 1}, {0, 0}})),
                  {{2.99, 16.99}, {-34 + k, -34 + k}, {-62.1 + k, -60.1 + k}}, what + " horizontal face");
        ExpectBox(BoundsOf(CornersInBuilding(steps[i].Matrix, {{-7, 7}, {0, 0}, {-1, 1}})),
                  {{2.99, 16.99}, {-35 + k, -33 + k}, {-61.1 + k, -61.1 + k}}, what + " vertical face");
    }
    EXPECT_NEAR(Transform(steps.back().Matrix, {0, 0, 0}).Y, -20, Tolerance) << "the last stair reaches level 2";
}

TEST_F(Building, TheSofaStandsUprightOnLevel2InTheStairwellWallImage)
{
    RecordBuilding();
    const auto& draws = Recorder().ModelDraws;
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].Model, SofaMesh.get());
    EXPECT_EQ(draws[0].Image, "дверь6.bmp");
    const GLMatrix& m = draws[0].Matrix;
    const Vec3 origin = Transform(m, {0, 0, 0});
    EXPECT_NEAR(origin.X, 20.99, Tolerance);
    EXPECT_NEAR(origin.Y, -16, Tolerance);
    EXPECT_NEAR(origin.Z, -22.1, Tolerance);
    // Model axes in building coordinates, five units long: x to +x, y to -z, z up.
    const struct { const char* Axis; Vec3 Unit, Expected; } axes[] = {
        {"x", {1, 0, 0}, {5, 0, 0}}, {"y", {0, 1, 0}, {0, 0, -5}}, {"z", {0, 0, 1}, {0, 5, 0}}};
    for (const auto& a : axes) {
        const Vec3 tip = Transform(m, a.Unit);
        EXPECT_NEAR(tip.X - origin.X, a.Expected.X, Tolerance) << a.Axis;
        EXPECT_NEAR(tip.Y - origin.Y, a.Expected.Y, Tolerance) << a.Axis;
        EXPECT_NEAR(tip.Z - origin.Z, a.Expected.Z, Tolerance) << a.Axis;
    }
}

// Nothing carries over from one pass to the next: every pass reads the building's bitmaps from disk
// again, eleven of them, the wall image seven times and every other one once.
TEST_F(Building, EveryPassReadsItsElevenBitmapsFromDisk)
{
    const std::multiset<std::string> expected = {
        "Дверь6.bmp", "Безымянный2.bmp", "Копия Дверь6.bmp", "post-51-11520725011.bmp", "123321.bmp",
        "дверь6.bmp", "дверь6.bmp", "дверь6.bmp", "дверь6.bmp", "дверь6.bmp", "дверь6.bmp"};
    for (int pass = 1; pass <= 2; ++pass) {
        RecordBuilding();
        const auto& read = Recorder().ImagesRead;
        EXPECT_EQ(std::multiset<std::string>(read.begin(), read.end()), expected) << "pass " << pass;
    }
}

TEST_F(Building, WithoutASofaTheRestIsDrawnAndNothingIsReported)
{
    SofaMesh.reset();
    RecordBuilding();
    EXPECT_EQ(Recorder().Surfaces.size(), Total(SurfacesOfBlocks));
    EXPECT_EQ(Recorder().ListCalls.size(), 49u);
    EXPECT_TRUE(Recorder().ModelDraws.empty());
    EXPECT_TRUE(MessageRecorder::Texts().empty());
}

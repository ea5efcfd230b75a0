// The building, block by block, in the order it is drawn. Every step is placed from the matrix the
// steps before it left behind, so the order of the calls is the building's shape: read it top to
// bottom. The depths in the comments count the matrices pushed since the frame began (the building
// starts and ends at 1).
#include "scene/Building.h"

#include <GL/gl.h>

#include "models/Mesh.h"
#include "models/TextureGL.h"
#include "scene/DisplayLists.h"
#include "scene/FrameErrors.h"
#include "scene/SceneState.h"
#include "scene/Surface.h"

namespace {
// Reads a bitmap and makes it the current image. One that cannot be read leaves the image before it in
// force, and the building goes on.
void TextureImage(const char* FileName)
{
    DrawShowingErrorsOnce(FileName, [FileName] { PrepareImage(FileName); });
}

float AsFloat(std::int32_t Angle) { return static_cast<float>(Angle); }

// The flight of narrow steps climbs toward -x from the floor of level 3 to the landing. The matrix
// it leaves at the top of the flight is where the rest of the building is placed from.
void DrawNarrowFlight()
{
    glTranslatef(6, -10, -3);
    glTranslatef(-2.3f, 4.8f, 0);
    glRotatef(90, 0, 1, 0);
    DrawStairs(6);
    glRotatef(-90, 0, 1, 0);
    glTranslatef(2.3f, -4.8f, 0);
    glRotatef(90, 0, 1, 0);
}

// Two small panels, still in the step image, and the closed door at the head of the flight.
void DrawHeadOfNarrowFlight()
{
    glPushMatrix();  // 2
    glTranslatef(0, 0, -10);
    glRotatef(90, 1, 0, 0);
    glColor3f(1.5f, 0.1f, 0.1f);
    glPushMatrix();  // 3
    glTranslatef(-3, 0, -11);
    glTranslatef(0, 0, 2);
    Surface({0, 1, 0}, {{{0, 0}, {-1, 0, 1}}, {{1, 0}, {1, 0, 1}}, {{1, 1}, {1, 0, -1}}, {{0, 1}, {-1, 0, -1}}});
    glTranslatef(0, 0, 2);
    Surface({0, 1, 0}, {{{0, 0}, {-1, 0, 1}}, {{1, 0}, {1, 0, 1}}, {{1, 1}, {1, 0, -1}}, {{0, 1}, {-1, 0, -1}}});
    glPopMatrix();  // 2
    glTranslatef(-2, 1, -9);
    glPushMatrix();  // 3
    glTranslatef(-2, 0, 0);
    glCallList(DoorList);
    glPopMatrix();  // 2
    TextureImage("Дверь6.bmp");
    glPopMatrix();  // 1
}

void DrawCeilingOfUpperLevel()
{
    glPushMatrix();  // 2
    glTranslatef(0, 15, -5);
    Surface({0, 15, 0}, {{{0, 0}, {-4, 0, 18}}, {{1, 0}, {4, 0, 18}}, {{1, 1}, {4, 0, -4}}, {{0, 1}, {-4, 0, -4}}});
    glPopMatrix();  // 1
}

void DrawLanding()
{
    glPushMatrix();  // 2
    glTranslatef(0, 5, -6);
    TextureImage("Безымянный2.bmp");
    Surface({0, 3, 0}, {{{0, 0}, {-4, 0, 3}}, {{1, 0}, {3.9, 0, 3}}, {{1, 1}, {3.9, 0, -3}}, {{0, 1}, {-4, 0, -3}}});
    glPopMatrix();  // 1
}

void DrawBackWallOfUpperLevel()
{
    TextureImage("дверь6.bmp");
    glPushMatrix();  // 2
    glTranslatef(4, 0, 0);
    glRotatef(90, 0, 0, 1);
    Surface({0, 15.1, 0}, {{{0, 0}, {-3.5, 0, 13}}, {{1, 0}, {15, 0, 13}}, {{1, 1}, {15, 0, -9.1}}, {{0, 1}, {-3.5, 0, -9.1}}});
    glPopMatrix();  // 1
}

// Leaves the matrix pushed and turned for the floor that follows.
void DrawFrontWallAndWallAboveDoor1()
{
    glPushMatrix();  // 2
    glTranslatef(-4, 0, 0);
    glRotatef(90, 0, 0, 1);
    TextureImage("Копия Дверь6.bmp");
    Surface({0, 15.1, 0}, {{{0, 0}, {-3.5, 0, 6.1}}, {{1, 0}, {15, 0, 6.1}}, {{1, 1}, {15, 0, -9.1}}, {{0, 1}, {-3.5, 0, -9.1}}});
    TextureImage("дверь6.bmp");
    Surface({0, 15.1, 0}, {{{0, 0}, {5.8, 0, 13.1}}, {{1, 0}, {15, 0, 13.1}}, {{1, 1}, {15, 0, 6.1}}, {{0, 1}, {5.8, 0, 6.1}}});
}

// One image repeated three times each way over the floor and two planes far outside the rooms. The
// first two corners of the planes coincide, and the third corner of each has no texture coordinate
// of its own.
void DrawUpperFloorAndOuterPlanes()
{
    TextureImage("post-51-11520725011.bmp");
    glRotatef(90, 0, 0, 1);
    glTranslatef(-5, 3.2f, 0);
    Surface({0, 15.1, 0}, {{{0, 0}, {-50, 0, 170.1}}, {{3, 0}, {-150, 0, 170.1}}, {PreviousTexCoord, {5, 0, 170.1}}, {{3, 3}, {5, 0, -9.1}}, {{0, 3}, {-50, 0, -9.1}}});
    glPushMatrix();  // 3
    glRotatef(90, 0, 0, 1);
    glTranslatef(0, 30, 0);
    glRotatef(180, 0, 0, 1);
    Surface({0, 15.1, 0}, {{{0, 0}, {-150, 0, 170.1}}, {{3, 0}, {-150, 0, 170.1}}, {PreviousTexCoord, {15, 0, 170.1}}, {{3, 3}, {15, 0, -19.1}}, {{0, 3}, {-50, 0, -19.1}}});
    glRotatef(90, 1, 0, 0);
    glTranslatef(3, 0, 0);
    Surface({0, 15.1, 0}, {{{0, 0}, {-150, 0, 170.1}}, {{3, 0}, {-150, 0, 170.1}}, {PreviousTexCoord, {15, 0, 170.1}}, {{3, 3}, {15, 0, -19.1}}, {{0, 3}, {-50, 0, -19.1}}});
    glPopMatrix();  // 2
    TextureImage("дверь6.bmp");
    glPopMatrix();  // 1
}

// Door 1, the lift door of level 3, swings about its hinge by DoorAngle1; the turn is taken back
// after it so the lift shaft does not swing with the door. Leaves the matrix pushed for the shaft.
void DrawSideWallOfUpperLevelAndDoor1()
{
    glPushMatrix();  // 2
    glTranslatef(0, 0, 13);
    glRotatef(90, 1, 0, 0);
    Surface({0, 10.1, 0}, {{{0, 0}, {-4, 0, 3.3}}, {{1, 0}, {4, 0, 3.3}}, {{1, 1.1}, {4, 0, -15}}, {{0, 1.1}, {-4, 0, -15}}});
    glPushMatrix();  // 3
    glTranslatef(-2, -0.01f, 0);
    glPushMatrix();  // 4
    glTranslatef(-2, 0, 0);
    glCallList(DoorList);
    glPopMatrix();  // 3
    glRotatef(90, 0, 0, 1);
    glTranslatef(0, 1.9f, 0);
    glRotatef(AsFloat(DoorAngle1), 0, 0, 1);
    glRotatef(180, 0, 0, 1);
    glCallList(DoorList);
    glRotatef(AsFloat(-DoorAngle1), 0, 0, 1);
}

// The platform alone moves with the lift: it lies LiftOffset below the floor of level 3's lift stop.
void DrawLiftShaftAndPlatform()
{
    TextureImage("123321.bmp");
    glRotatef(90, 0, 0, 1);
    glPushMatrix();  // 4
    glTranslatef(0, 0, 20);
    Surface({0, 10.1, 0}, {{{0, 0}, {-8, 0, 3.3}}, {{1, 0}, {0, 0, 3.3}}, {{1, 1.1}, {0, 0, -35}}, {{0, 1.1}, {-8, 0, -35}}});
    glTranslatef(0, -7, 0);
    Surface({0, 10.1, 0}, {{{0, 0}, {-8, 0, 3.3}}, {{1, 0}, {0, 0, 3.3}}, {{1, 1.1}, {0, 0, -35}}, {{0, 1.1}, {-8, 0, -35}}});
    glPopMatrix();  // 3
    glRotatef(90, 1, 0, 0);
    glTranslatef(0, 4, 3);
    glPushMatrix();  // 4
    glTranslatef(0, static_cast<float>(LiftOffset), 0);
    Surface({0, 10.1, 0}, {{{0, 0}, {-9, 0, 5.3}}, {{1, 0}, {0, 0, 5.3}}, {{1, 1.1}, {0, 0, -17}}, {{0, 1.1}, {-9, 0, -17}}});
    glPopMatrix();  // 3
    glRotatef(90, 0, 0, 1);
    glTranslatef(0, 4, 0);
    glTranslatef(25, 4, 0);
    Surface({0, 10.1, 0}, {{{0, 0}, {-40, 0, 5.3}}, {{1, 0}, {0, 0, 5.3}}, {{1, 1.1}, {0, 0, -18}}, {{0, 1.1}, {-40, 0, -18}}});
    glPushMatrix();  // 4
    glTranslatef(-22, -8, 0);
    Surface({0, 10.1, 0}, {{{0, 0}, {-3.7, 0, 5.3}}, {{1, 0}, {0, 0, 5.3}}, {{1, 1.1}, {0, 0, -18}}, {{0, 1.1}, {-3.7, 0, -18}}});
    glPopMatrix();  // 3
}

// Door 2, the lift door of level 2: turned by the negated angle, so it too swings toward -z.
void DrawDoor2()
{
    glRotatef(90, 0, 1, 0);
    glTranslatef(-5, -8, -16);
    glPushMatrix();  // 4
    glRotatef(AsFloat(-DoorAngle2), 0, 0, 1);
    glCallList(DoorList);
    glPopMatrix();  // 3
}

void DrawLowerFloorAndSideWall()
{
    TextureImage("дверь6.bmp");
    glTranslatef(0, 0, 4);
    glRotatef(90, 1, 0, 0);
    Surface({0, 3, 0}, {{{0, 0}, {-60, 0, 50}}, {{1, 0}, {60.9, 0, 50}}, {{1, 1}, {60.9, 0, -50}}, {{0, 1}, {-60, 0, -50}}});
    glRotatef(90, 0, 0, 1);
    Surface({0, 3, 0}, {{{0, 0}, {-10, 0, 13}}, {{1, 0}, {0.9, 0, 13}}, {{1, 1}, {0.9, 0, -22}}, {{0, 1}, {-10, 0, -22}}});
    glPushMatrix();  // 4
    glRotatef(90, 0, 1, 0);
    glTranslatef(-19, 0, -5);
    glCallList(DoorList);
    glPopMatrix();  // 3
}

void DrawWallWithDoor3()
{
    TextureImage("дверь6.bmp");
    glRotatef(90, 1, 0, 0);
    glTranslatef(0, 10, 0);
    Surface({0, 3, 0}, {{{0, 0}, {-15, 0, 30}}, {{1, 0}, {2.9, 0, 30}}, {{1, 1}, {2.9, 0, 7}}, {{0, 1}, {-15, 0, 7}}});
    glRotatef(90, 0, 1, 0);
    glTranslatef(-8, 0, -4);
    glPushMatrix();  // 4
    glRotatef(AsFloat(DoorAngle3), 0, 0, 1);
    glCallList(DoorList);
    glPopMatrix();  // 3
}

// The wide flight runs down from the floor of level 2 in two runs of eight stairs; the second
// continues from where the first left the matrix. The bottom landing still carries the step image.
void DrawStairwellDoorAndWideFlight()
{
    glTranslatef(-9, 13, 0);
    glPushMatrix();  // 4
    glTranslatef(18, 7, 0);
    glRotatef(90, 0, 0, 1);
    glCallList(DoorList);
    glPushMatrix();  // 5
    glRotatef(90, 0, 0, 1);
    glTranslatef(7, -32, 18);
    DrawWideStairs(6);
    glPushMatrix();  // 6
    glRotatef(90, 1, 0, 0);
    glTranslatef(-19, 7, 13);
    Surface({0, 3, 0}, {{{0, 0}, {10, 0, 5}}, {{1, 0}, {60.9, 0, 5}}, {{1, 1}, {60.9, 0, -12}}, {{0, 1}, {10, 0, -12}}});
    glPopMatrix();  // 5
    DrawWideStairs(6);
    glPopMatrix();  // 4
}

void DrawStairwellWall()
{
    TextureImage("дверь6.bmp");
    glRotatef(90, 0, 1, 0);
    glTranslatef(-0.1f, -0.1f, -0.1f);
    Surface({0, 3, 0}, {{{0, 0}, {-10, 0, 50}}, {{1, 0}, {60.9, 0, 50}}, {{1, 1}, {60.9, 0, -12}}, {{0, 1}, {-10, 0, -12}}});
    glPopMatrix();  // 3
}

// The sofa stands on level 2, upright, in whatever image the stairwell wall left current.
void DrawSofa()
{
    glRotatef(180, 0, 1, 0);
    glScalef(5, 5, 5);
    if (SofaMesh) DrawShowingErrorsOnce("SofaMesh", [] { SofaMesh->Draw(); });
    glPopMatrix();  // 2
    glPopMatrix();  // 1
}
}  // namespace

void DrawBuilding()
{
    DrawNarrowFlight();
    DrawHeadOfNarrowFlight();
    DrawCeilingOfUpperLevel();
    DrawLanding();
    DrawBackWallOfUpperLevel();
    DrawFrontWallAndWallAboveDoor1();
    DrawUpperFloorAndOuterPlanes();
    DrawSideWallOfUpperLevelAndDoor1();
    DrawLiftShaftAndPlatform();
    DrawDoor2();
    DrawLowerFloorAndSideWall();
    DrawWallWithDoor3();
    DrawStairwellDoorAndWideFlight();
    DrawStairwellWall();
    DrawSofa();
}

#include "scene/Frame.h"

#include <cstdint>
#include <exception>

#include <GL/gl.h>

#include "models/Mesh.h"
#include "models/TextureGL.h"
#include "scene/Building.h"
#include "scene/FrameErrors.h"
#include "scene/SceneState.h"

namespace {
// Between frames the base view is the only matrix on the stack: the resize loads it, drags and the
// start-up view turn it in place, and every frame pops what it pushes.
constexpr GLint BaseViewDepth = 1;

// On the upper level the viewer stays inside the room: CameraZ at most UpperLevelMaxZ, and at least
// UpperLevelMinZ while door 1 is closed (DoorAngle1 0), so the viewer cannot walk through it.
constexpr double UpperLevelMaxZ = 4.0;
constexpr double UpperLevelMinZ = 1.0;
// A heading past a full turn either way is reset to 0 (365 gives 0, not 5).
constexpr std::int32_t FullTurn = 360;

// A frame that an error abandons halfway still leaves the matrix stack at the base view and texturing
// off, as a finished frame does; otherwise every failing frame would strand its pushes. It acts only
// then: a finished frame issues its own calls and nothing more.
class TRestoreIfAbandoned {
public:
    TRestoreIfAbandoned() : FExceptionsBefore(std::uncaught_exceptions()) {}
    ~TRestoreIfAbandoned()
    {
        if (std::uncaught_exceptions() == FExceptionsBefore) return;
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        for (; depth > BaseViewDepth; --depth) glPopMatrix();
        glDisable(GL_TEXTURE_2D);
    }
    TRestoreIfAbandoned(const TRestoreIfAbandoned&) = delete;
    TRestoreIfAbandoned& operator=(const TRestoreIfAbandoned&) = delete;

private:
    int FExceptionsBefore;
};

void LimitPositionOnUpperLevel()
{
    if (FloorLevel != UpperLevel) return;
    if (CameraZ > UpperLevelMaxZ) CameraZ = UpperLevelMaxZ;
    if (DoorAngle1 <= 0 && CameraZ < UpperLevelMinZ) CameraZ = UpperLevelMinZ;
}

void ResetHeadingPastFullTurn()
{
    if (CameraYaw > FullTurn) CameraYaw = 0;
    if (CameraYaw < -FullTurn) CameraYaw = 0;
}

// The animated model sits at the origin of the view frame, so it stays at the centre of the picture
// whatever the heading and position; it plays one of its frames per drawn frame.
void DrawAnimatedModel()
{
    glPushMatrix();
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, MaterialColor);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, MaterialColor);
    glEnable(GL_TEXTURE_2D);
    glRotatef(90, 1, 0, 0);
    glRotatef(180, 0, 1, 0);
    glScalef(4, 4, 4);
    glPushMatrix();
    glColor3f(1, 0, 0);
    if (SkinTexture) SkinTexture->Apply();
    if (AnimatedMesh) DrawShowingErrorsOnce("AnimatedMesh", [] { AnimatedMesh->Draw(); });
    glPopMatrix();
    glPopMatrix();
}
}  // namespace

void DrawFrame(TDeviceContext DC)
{
    LimitPositionOnUpperLevel();
    ResetHeadingPastFullTurn();

    // Blue above 1 is clamped: the background is cyan.
    glClearColor(0, 1, 1.75f, 0);
    // The texture coordinate a model without its own takes until the first surface sets another.
    glTexCoord2f(1, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Under the base view alone: the light turns with drags, not with the heading.
    glLightfv(GL_LIGHT0, GL_POSITION, LightPosition);

    {
        TRestoreIfAbandoned restoreIfAbandoned;
        glPushMatrix();
        glScalef(0.6f, 0.6f, 0.6f);
        DrawAnimatedModel();
        glRotatef(static_cast<float>(CameraYaw), 0, 1, 0);
        glTranslatef(static_cast<float>(CameraX), static_cast<float>(CameraY), static_cast<float>(CameraZ));
        DrawBuilding();
        glDisable(GL_TEXTURE_2D);
        glPopMatrix();
    }
    SwapBuffers(DC);
}

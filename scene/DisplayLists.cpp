#include "scene/DisplayLists.h"

#include <exception>

#include "models/TextureGL.h"
#include "scene/Surface.h"

namespace {
// Keeps one display list open while it is being recorded. If recording fails (a bitmap that cannot be
// read), the list is still closed, so the context never stays in compile mode, and the half-recorded
// list is deleted: calling it would push a matrix it never pops.
class TListRecording {
public:
    explicit TListRecording(GLuint List) : FList(List), FExceptionsBefore(std::uncaught_exceptions())
    {
        glNewList(List, GL_COMPILE);
    }
    ~TListRecording()
    {
        glEndList();
        if (std::uncaught_exceptions() > FExceptionsBefore) glDeleteLists(FList, 1);
    }
    TListRecording(const TListRecording&) = delete;
    TListRecording& operator=(const TListRecording&) = delete;

private:
    GLuint FList;
    int FExceptionsBefore;
};

// A riser facing +z and a tread facing +y crossing along the x axis, both scaled by (ScaleX, 4, 4).
// The riser's top edge is slanted in texture space (0.2 on the left, 0.1 on the right).
void CompileStep(GLuint List, float ScaleX, const char* Image)
{
    TListRecording recording(List);
    glPushMatrix();
    glScalef(ScaleX, 4, 4);
    PrepareImage(Image);
    glPushMatrix();
    glRotatef(90, 1, 0, 0);
    Surface({0, 0.25, 0}, {{{0, 0}, {-1, 0, 0.25}}, {{1, 0}, {1, 0, 0.25}}, {{1, 0.1}, {1, 0, -0.25}}, {{0, 0.2}, {-1, 0, -0.25}}});
    glRotatef(-90, 1, 0, 0);
    glRotatef(180, 0, 1, 0);
    Surface({0, 0.25, 0}, {{{0, 0}, {-1, 0, 0.25}}, {{1, 0}, {1, 0, 0.25}}, {{1, 0.9}, {1, 0, -0.25}}, {{0, 0.9}, {-1, 0, -0.25}}});
    glPopMatrix();
    glPopMatrix();
}

// Two faces 0.1 apart and the edge strip along the hinge.
void CompileDoor()
{
    TListRecording recording(DoorList);
    PrepareImage("Дверь.bmp");
    glPushMatrix();
    Surface({0, 1.25, 0}, {{{0, 0}, {0, 0, 4}}, {{1, 0}, {8, 0, 4}}, {{1, 1}, {8, 0, -6}}, {{0, 1}, {0, 0, -6}}});
    glTranslatef(0, -0.1f, 0);
    Surface({0, 1.25, 0}, {{{0, 0}, {0, 0, 4}}, {{1, 0}, {8, 0, 4}}, {{1, 1}, {8, 0, -6}}, {{0, 1}, {0, 0, -6}}});
    glRotatef(90, 0, 0, 1);
    Surface({0, 1.25, 0}, {{{0, 0}, {0, 0, 4}}, {{1, 0}, {0.5, 0, 4}}, {{1, 1}, {0.5, 0, -6}}, {{0, 1}, {0, 0, -6}}});
    glPopMatrix();
}

void DrawFlight(GLuint List, std::int32_t N)
{
    if (N < 0) return;
    for (std::int64_t pass = 0; pass <= N; ++pass) {
        glCallList(List);
        glTranslatef(0, 1, -1);
        glCallList(List);
    }
}
}  // namespace

void SetFixedStateAndCompileLists()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glColor3f(0.4f, 0, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);

    CompileStep(StepList, 4, "Копия Ступенька2.bmp");
    CompileStep(WideStepList, 7, "ступен2.bmp");
    CompileDoor();
}

void DrawStairs(std::int32_t N) { DrawFlight(StepList, N); }

void DrawWideStairs(std::int32_t N) { DrawFlight(WideStepList, N); }

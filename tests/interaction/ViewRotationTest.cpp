// Rotations of the base view by mouse drags and the start-up view, on a real OpenGL context.
#include <cmath>

#include <GL/gl.h>

#include "tests/interaction/FormFixture.h"
#include "tests/support/GLTestContext.h"

namespace {
constexpr double Pi = 3.14159265358979323846;

struct Column { float x, y, z; };

// OpenGL stores matrices column by column, so column 3, the translation, is elements 12 to 14. The
// fourth element of the column is left out.
Column ColumnOf(const GLMatrix& M, int Index)
{
    return {M.M[Index * 4], M.M[Index * 4 + 1], M.M[Index * 4 + 2]};
}

// The tolerance absorbs the rounding of single-precision sines, cosines and products.
void ExpectColumn(const GLMatrix& M, int Index, Column Expected)
{
    const Column c = ColumnOf(M, Index);
    EXPECT_NEAR(c.x, Expected.x, 1e-6) << "column " << Index;
    EXPECT_NEAR(c.y, Expected.y, 1e-6) << "column " << Index;
    EXPECT_NEAR(c.z, Expected.z, 1e-6) << "column " << Index;
}

void ExpectSameMatrix(const GLMatrix& A, const GLMatrix& B)
{
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(A.M[i], B.M[i], 1e-6) << "element " << i;
}

// No rotation, and the scene moved 5 units away from the eye along z.
void ExpectBaseView(const GLMatrix& M)
{
    ExpectColumn(M, 0, {1, 0, 0});
    ExpectColumn(M, 1, {0, 1, 0});
    ExpectColumn(M, 2, {0, 0, 1});
    ExpectColumn(M, 3, {0, 0, -5});
}

GLMatrix Modelview() { return CurrentMatrix(GL_MODELVIEW_MATRIX); }

// The handlers on a real context whose modelview matrix is the base view a resize leaves.
class ViewOnContext : public FormWithoutWindow {
protected:
    // The context is a member, so it already exists when these calls run. Loading the identity
    // first discards earlier rotations, which lets a test call this again to return to the base
    // view.
    void SetUp() override
    {
        FormWithoutWindow::SetUp();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -5.0f);
    }
    // The release is reported at (0, 0), far from the last move. The expected angles count only
    // the moves, so a release that turned the view would show.
    void DragFrom(int FromX, int FromY, std::initializer_list<TPoint> Moves)
    {
        Form.FormMouseDown(nullptr, TMouseButton::mbLeft, TShiftState{}, FromX, FromY);
        for (TPoint p : Moves) Form.FormMouseMove(nullptr, TShiftState{}, p.X, p.Y);
        Form.FormMouseUp(nullptr, TMouseButton::mbLeft, TShiftState{}, 0, 0);
    }
    GLTestContext Context;
};

using Drag = ViewOnContext;
using StartUpView = ViewOnContext;

TEST_F(Drag, TenPixelsRightInOneMoveTurnsTenDegreesAboutYLikeTwoMovesOfFive)
{
    DragFrom(100, 50, {{110, 50}});
    const GLMatrix oneMove = Modelview();
    // One pixel is one degree: from x = 100 to 110 the base's x axis turns to about (0.985, 0,
    // -0.174).
    const double a = 10 * Pi / 180;
    ExpectColumn(oneMove, 0, {static_cast<float>(std::cos(a)), 0, static_cast<float>(-std::sin(a))});
    ExpectColumn(oneMove, 1, {0, 1, 0});
    ExpectColumn(oneMove, 3, {0, 0, -5});

    // Back to the base view, or the second drag would add to the first and give 20 degrees.
    SetUp();
    DragFrom(100, 50, {{105, 50}, {110, 50}});
    ExpectSameMatrix(Modelview(), oneMove);
}

TEST_F(Drag, TurnsAboutYByTheXDifferenceThenAboutXByTheYDifference)
{
    // Right and down by 90 pixels in one move: about Y by 90, then about X by 90. In the other
    // order the base's y axis would end up along z instead of x.
    DragFrom(10, 20, {{100, 110}});
    // Each rotation is multiplied on the right, so an axis feels the turn about X first. The y
    // axis goes to z by that turn and then to x by the turn about Y. The translation stays as it
    // was.
    const GLMatrix m = Modelview();
    ExpectColumn(m, 0, {0, 0, -1});
    ExpectColumn(m, 1, {1, 0, 0});
    ExpectColumn(m, 2, {0, -1, 0});
    ExpectColumn(m, 3, {0, 0, -5});
}

TEST_F(Drag, RotationsAccumulateFromDragToDrag)
{
    DragFrom(0, 0, {{30, 0}});
    DragFrom(500, 500, {{560, 500}});
    // 30 and 60 degrees make 90. The jump from x = 30 to 500 between the drags must not count,
    // since the second press sets a new starting point.
    const GLMatrix m = Modelview();
    ExpectColumn(m, 0, {static_cast<float>(std::cos(Pi / 2)), 0, -1});
}

TEST_F(Drag, AMoveWithoutADragOnlyRemembersThePosition)
{
    Form.FormMouseMove(nullptr, TShiftState{}, 40, 70);
    ExpectBaseView(Modelview());
    // The position is kept even with no button down, while the matrix stays untouched.
    EXPECT_EQ(LastMouseX, 40.0);
    EXPECT_EQ(LastMouseY, 70.0);
    EXPECT_FALSE(MouseDragging);
}

TEST_F(Drag, ReleasingAnotherButtonEndsTheDrag)
{
    Form.FormMouseDown(nullptr, TMouseButton::mbLeft, TShiftState{}, 10, 10);
    // The left button is still down here, yet the drag is over: the move of 40 and 50 pixels that
    // follows must not turn the view.
    Form.FormMouseUp(nullptr, TMouseButton::mbRight, TShiftState{}, 10, 10);
    EXPECT_FALSE(MouseDragging);
    Form.FormMouseMove(nullptr, TShiftState{}, 50, 60);
    ExpectBaseView(Modelview());
}

TEST_F(Drag, ASecondButtonRestartsTheDragAtItsPoint)
{
    Form.FormMouseDown(nullptr, TMouseButton::mbLeft, TShiftState{}, 10, 10);
    Form.FormMouseMove(nullptr, TShiftState{}, 20, 10);
    Form.FormMouseDown(nullptr, TMouseButton::mbRight, TShiftState{}, 100, 10);
    Form.FormMouseMove(nullptr, TShiftState{}, 80, 10);
    // +10 and then -20: the jump from 20 to 100 is not a turn.
    const double a = -10 * Pi / 180;
    // The net angle is negative, so the z part of the x axis is positive, about 0.174.
    ExpectColumn(Modelview(), 0, {static_cast<float>(std::cos(a)), 0, static_cast<float>(-std::sin(a))});
}

TEST_F(Drag, MovesNeitherDrawNorAskForARepaint)
{
    DragFrom(0, 0, {{5, 5}, {9, 1}});
    EXPECT_EQ(Frames, 0);
    EXPECT_FALSE(Form.PaintRequested());
    // A depth of 1 means that the handlers leave no pushed matrix behind.
    EXPECT_EQ(ModelviewStackDepth(), 1);
}

TEST_F(StartUpView, FirstTickTiltsThenTurnsTheViewAndSetsTheHeading)
{
    Form.Timer6Timer(nullptr);
    // The start-up view is set once: a second tick would multiply the same rotations in again.
    EXPECT_FALSE(Form.Timer6->Enabled());
    EXPECT_EQ(CameraYaw, -50);
    EXPECT_EQ(Frames, 0);

    // Base view x tilt(55) x turn(135): the base's y axis only feels the tilt.
    const double tilt = 55 * Pi / 180, turn = 135 * Pi / 180;
    // The tilt is about X and the turn about Y. The y axis becomes about (0, 0.574, 0.819), and
    // the x axis about (-0.707, 0.579, -0.406).
    const GLMatrix m = Modelview();
    ExpectColumn(m, 1, {0, static_cast<float>(std::cos(tilt)), static_cast<float>(std::sin(tilt))});
    ExpectColumn(m, 0, {static_cast<float>(std::cos(turn)), static_cast<float>(std::sin(turn) * std::sin(tilt)),
                        static_cast<float>(-std::sin(turn) * std::cos(tilt))});
    ExpectColumn(m, 3, {0, 0, -5});
}

}  // namespace

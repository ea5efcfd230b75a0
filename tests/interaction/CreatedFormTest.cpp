// The handlers on a real main form, created as at start-up on the offscreen window system, with its
// own resize and frame.
#include <cmath>

#include <GL/gl.h>

#include "platform/Application.h"
#include "tests/interaction/FormFixture.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/MainFormForTest.h"

namespace {
GLMatrix Modelview() { return CurrentMatrix(GL_MODELVIEW_MATRIX); }

void ExpectBaseView(const GLMatrix& M)
{
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(M.M[i], expected[i], 1e-6) << "element " << i;
}

// A real main form, created as at start-up, on the offscreen window system.
class CreatedForm : public testing::Test {
protected:
    void SetUp() override { CreateMainFormInAssetFolder(Form); }
    void TearDown() override { DestroyMainForm(Form); }
    std::unique_ptr<TfrmGL> Form;
};

TEST_F(CreatedForm, AResizeDropsTheStartUpViewAndEveryDragButKeepsTheHeading)
{
    Form->FormResize(nullptr);
    ExpectBaseView(Modelview());

    Form->Timer6Timer(nullptr);
    Form->FormMouseDown(nullptr, TMouseButton::mbLeft, TShiftState{}, 0, 0);
    Form->FormMouseMove(nullptr, TShiftState{}, 33, -12);
    Form->FormMouseUp(nullptr, TMouseButton::mbLeft, TShiftState{}, 0, 0);
    ASSERT_GT(std::fabs(Modelview().M[0] - 1.0f), 0.1f) << "the view should be turned by now";

    Form->FormResize(nullptr);
    ExpectBaseView(Modelview());
    EXPECT_EQ(CameraYaw, -50);
    EXPECT_FALSE(Form->Timer6->Enabled()) << "the start-up view is not applied again";
}

TEST_F(CreatedForm, TheNextFrameResetsAHeadingTurnedPastAFullCircle)
{
    const struct { std::int32_t start; std::uint16_t key; int presses; std::int32_t pressed; } cases[] = {
        {0, Keys::Right, 73, 365},
        {-50, Keys::Left, 63, -365},
        {355, Keys::Right, 1, 360},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        CameraYaw = c.start;
        for (int i = 0; i < c.presses; ++i) Form->DoKeyDown(c.key, TShiftState{});
        ASSERT_EQ(CameraYaw, c.pressed);
        // A frame that fails part-way (a bitmap missing) is reported; its corrections came first.
        Application->Guard([this] { Form->Timer4Timer(nullptr); });
        EXPECT_EQ(CameraYaw, c.pressed == 360 ? 360 : 0);
    }
}
}  // namespace

// The scene as the main form's start-up leaves it (SceneStartUp.h), in a folder of the scene's small
// bitmaps, with models of one triangle a frame and the skin read from its bitmap: whole frames of the
// real scene on a window of its own, on a real context; each presented frame is counted (SwapCount.h).
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "tests/scene/FrameWindow.h"
#include "tests/scene/SceneFixture.h"
#include "tests/scene/SwapCount.h"

class FrameFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame, as a tick of the main form's repaint timer draws it: errors that leave the frame are
    // reported by the application.
    void Tick();

    static constexpr int FrameWidth = 160, FrameHeight = 120;
    SceneFolder Folder;
    std::unique_ptr<FrameWindow> Window;
};

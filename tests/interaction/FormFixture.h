// A main form without a window, in the starting scene state, for driving its handlers directly.
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "interaction/Mouse.h"
#include "scene/SceneState.h"

class FormWithoutWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ResetSceneStateToLoadValues();
        ResetDragStateToLoadValues();
        FloorLevel = 3;
        Form.OnPaint = [this](TObject*) { ++Frames; };
    }

    // One key-down event; returns the key code as the handler left it.
    std::uint16_t Press(std::uint16_t Key)
    {
        Form.FormKeyDown(nullptr, Key, TShiftState{});
        return Key;
    }
    void PressTimes(std::uint16_t Key, int Times)
    {
        for (int i = 0; i < Times; ++i) Press(Key);
    }

    TfrmGL Form;
    int Frames = 0;  // frames started through the form's paint method
};

namespace Keys {
constexpr std::uint16_t Space = 32, Left = 37, Up = 38, Right = 39, Down = 40;
constexpr std::uint16_t Digit2 = 50, Digit3 = 51, Shift = 16, LetterA = 65, Keypad2 = 98;
}  // namespace Keys

#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/sdl2/KeyMap.h"

TEST(KeyMap, PhysicalKeysGiveTheirVirtualKeyCodes)
{
    const struct { SDL_Scancode scancode; std::uint16_t key; } cases[] = {
        {SDL_SCANCODE_SPACE, 32},
        {SDL_SCANCODE_LEFT, 37}, {SDL_SCANCODE_UP, 38}, {SDL_SCANCODE_RIGHT, 39}, {SDL_SCANCODE_DOWN, 40},
        {SDL_SCANCODE_0, 48}, {SDL_SCANCODE_1, 49}, {SDL_SCANCODE_2, 50}, {SDL_SCANCODE_3, 51}, {SDL_SCANCODE_9, 57},
        {SDL_SCANCODE_A, 65}, {SDL_SCANCODE_Z, 90},
        {SDL_SCANCODE_LSHIFT, 16}, {SDL_SCANCODE_RSHIFT, 16},
        {SDL_SCANCODE_LCTRL, 17}, {SDL_SCANCODE_RCTRL, 17},
        {SDL_SCANCODE_LALT, 18}, {SDL_SCANCODE_RALT, 18},
        {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_ESCAPE, 27}, {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_F1, 112}, {SDL_SCANCODE_F12, 123},
        {SDL_SCANCODE_HOME, 36}, {SDL_SCANCODE_END, 35}, {SDL_SCANCODE_PAGEUP, 33}, {SDL_SCANCODE_DELETE, 46},
    };
    for (const auto& c : cases) EXPECT_EQ(VirtualKeyFromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
}

TEST(KeyMap, KeypadDigitsAreNotTheMainKeyboardDigits)
{
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_KP_0), 96);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_KP_2), 98);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_KP_3), 99);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_KP_9), 105);
}

TEST(KeyMap, KeysWithoutACodeGiveZero)
{
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_AUDIOPLAY), 0);
}

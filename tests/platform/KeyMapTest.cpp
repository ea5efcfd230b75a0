/*
 * Checks the two translations from a physical key to a virtual-key code: one from SDL's scancode,
 * used on the desktop, and one from the browser's KeyboardEvent.code string. Each is a plain
 * lookup with no state, and 0 means that the key has no code. Both are held to the same expected
 * numbers, so a key means the same to the program on either backend.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/sdl2/KeyMap.h"
#include "platform/web/KeyMap.h"

TEST(KeyMap, PhysicalKeysGiveTheirVirtualKeyCodes)
{
    // Left and right Shift, Ctrl and Alt share one code each, so the side is lost. Letters and
    // main digits have the codes of their ASCII capitals and digits: A is 65 and 0 is 48.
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
    // Keypad digits count from 96 and main digits from 48, so keypad 2 is 98 where main 2 is 50.
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_KP_0), 96);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_KP_2), 98);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_KP_3), 99);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_KP_9), 105);
}

TEST(KeyMap, KeysWithoutACodeGiveZero)
{
    // Both an unknown key and a real key outside the map give 0, and a caller cannot tell the two
    // apart.
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_AUDIOPLAY), 0);
}

// The same physical keys on both backends: SDL's scancode and the browser's KeyboardEvent.code give
// the same virtual-key code, or none.
TEST(KeyMap, TheBrowserGivesTheDesktopsCodesForTheSameKeys)
{
    // Keypad Enter shares 13 with the main Enter, unlike the keypad digits. The function keys stop
    // at F12, which is 123: F13 gives 0 on both sides.
    const struct { SDL_Scancode scancode; const char* code; std::uint16_t key; } cases[] = {
        {SDL_SCANCODE_SPACE, "Space", 32},
        {SDL_SCANCODE_LEFT, "ArrowLeft", 37}, {SDL_SCANCODE_UP, "ArrowUp", 38},
        {SDL_SCANCODE_RIGHT, "ArrowRight", 39}, {SDL_SCANCODE_DOWN, "ArrowDown", 40},
        {SDL_SCANCODE_0, "Digit0", 48}, {SDL_SCANCODE_2, "Digit2", 50}, {SDL_SCANCODE_3, "Digit3", 51},
        {SDL_SCANCODE_9, "Digit9", 57},
        {SDL_SCANCODE_KP_0, "Numpad0", 96}, {SDL_SCANCODE_KP_2, "Numpad2", 98}, {SDL_SCANCODE_KP_3, "Numpad3", 99},
        {SDL_SCANCODE_KP_9, "Numpad9", 105}, {SDL_SCANCODE_KP_ENTER, "NumpadEnter", 13},
        {SDL_SCANCODE_A, "KeyA", 65}, {SDL_SCANCODE_Z, "KeyZ", 90},
        {SDL_SCANCODE_LSHIFT, "ShiftLeft", 16}, {SDL_SCANCODE_RSHIFT, "ShiftRight", 16},
        {SDL_SCANCODE_LCTRL, "ControlLeft", 17}, {SDL_SCANCODE_RALT, "AltRight", 18},
        {SDL_SCANCODE_RETURN, "Enter", 13}, {SDL_SCANCODE_ESCAPE, "Escape", 27}, {SDL_SCANCODE_TAB, "Tab", 9},
        {SDL_SCANCODE_F1, "F1", 112}, {SDL_SCANCODE_F12, "F12", 123},
        {SDL_SCANCODE_HOME, "Home", 36}, {SDL_SCANCODE_PAGEUP, "PageUp", 33}, {SDL_SCANCODE_DELETE, "Delete", 46},
        {SDL_SCANCODE_GRAVE, "Backquote", 0xC0}, {SDL_SCANCODE_NONUSBACKSLASH, "IntlBackslash", 0xE2},
        {SDL_SCANCODE_AUDIOPLAY, "MediaPlayPause", 0}, {SDL_SCANCODE_F13, "F13", 0},
    };
    for (const auto& c : cases) {
        // Each side is checked against the number in the table rather than against the other, so
        // the same mistake in both would still show.
        EXPECT_EQ(VirtualKeyFromScancode(c.scancode), c.key) << c.code;
        EXPECT_EQ(VirtualKeyFromCode(c.code), c.key) << c.code;
    }
    // Near misses of valid names: a prefix with nothing after it, one character too many, a
    // leading zero, the wrong case. "Numpad10" must not be read as "Numpad1" with a character left
    // over.
    for (const char* none : {"", "Key", "KeyAA", "Digit", "F0", "F01", "keya", "Numpad10"})
        EXPECT_EQ(VirtualKeyFromCode(none), 0) << '"' << none << '"';
}

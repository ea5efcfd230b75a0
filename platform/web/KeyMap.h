// Physical keys, as the browser names them (KeyboardEvent.code), to the Windows virtual-key codes the
// program's key handlers expect: the same codes the desktop gives for the same keys (sdl2/KeyMap.h).
// The names are those of the key's place on a US keyboard, whatever the layout, so "Digit2" is the
// main keyboard's 2 and "Numpad2" the keypad's. Pure C++, so tests hold it beside the desktop's map.
#pragma once

#include <cstdint>
#include <string_view>

// Windows virtual-key code for a KeyboardEvent.code; 0 for a key without one.
std::uint16_t VirtualKeyFromCode(std::string_view Code);

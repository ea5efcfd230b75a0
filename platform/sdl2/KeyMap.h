// Physical keys to the Windows virtual-key codes the program's key handlers expect.
#pragma once

#include <cstdint>

// Windows virtual-key code for an SDL scancode; 0 for a key without one.
std::uint16_t VirtualKeyFromScancode(int Scancode);

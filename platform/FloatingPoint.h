// The floating-point environment of the whole run, set by each backend for its machine (sdl2/: the
// C library's control of the FPU; web/: WebAssembly, which has no traps and rounds to nearest).
#pragma once

// Masks every floating-point exception for the whole run: a division by zero gives an infinity and an
// invalid operation a NaN, never a trap.
void MaskFloatingPointExceptions();

#pragma once

// Masks every floating-point exception for the whole run: a division by zero gives an infinity and an
// invalid operation a NaN, never a trap.
void MaskFloatingPointExceptions();

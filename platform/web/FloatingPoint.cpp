// WebAssembly's floating point never traps and always rounds to nearest: there is nothing to mask.
#include "platform/FloatingPoint.h"

void MaskFloatingPointExceptions() {}

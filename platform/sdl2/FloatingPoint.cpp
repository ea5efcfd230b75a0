/*
 * Leaves the calling thread with floating-point traps off, flags clear and rounding to nearest.
 */
#include "platform/FloatingPoint.h"

#include <cfenv>

void MaskFloatingPointExceptions()
{
    fedisableexcept(FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
}

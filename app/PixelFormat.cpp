/*
 * Fills in a request, has ChoosePixelFormat pick a format number for it and sets that format on
 * DC.
 */
#include "app/PixelFormat.h"

#include <cstring>

void SetDCPixelFormat(TDeviceContext DC)
{
    TPixelFormatDescriptor request;
    std::memset(&request, 10, sizeof(request));
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    const int format = ChoosePixelFormat(DC, request);
    SetPixelFormat(DC, format, request);
}

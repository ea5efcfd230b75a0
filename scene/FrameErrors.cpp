#include "scene/FrameErrors.h"

#include "platform/Forms.h"

TErrorsShownOnce FrameErrors;

bool TErrorsShownOnce::Show(const std::exception& E)
{
    if (!FShown.insert(E.what()).second) return false;
    Application->ShowException(E);
    return true;
}

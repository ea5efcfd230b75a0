/*
 * Drops repeated frame errors by inserting subject and message into a set before showing anything.
 */
#include "scene/FrameErrors.h"

#include "platform/Exceptions.h"
#include "platform/Application.h"

TErrorsShownOnce FrameErrors;

bool TErrorsShownOnce::Show(std::string_view Concerning, const std::exception& E)
{
    if (!FShown.emplace(Concerning, MessageOf(E)).second) return false;
    Application->ShowException(E);
    return true;
}

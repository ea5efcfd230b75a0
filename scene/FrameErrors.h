// Errors the frame goes on past. A bitmap that cannot be read, or a model without frames, fails the
// same way on every tick; the frame draws the rest and the user is told once, not sixty times a second.
#pragma once

#include <exception>
#include <set>
#include <string>

#include "platform/Exceptions.h"

class TErrorsShownOnce {
public:
    // Shows E through the application unless an error with the same message has been shown before.
    // Returns whether it was shown now.
    bool Show(const std::exception& E);
    // Forgets every message, so each is shown again (tests start from here).
    void Clear() { FShown.clear(); }

private:
    std::set<std::string> FShown;
};

extern TErrorsShownOnce FrameErrors;

// Runs one part of a frame. An error of the program's own kinds (file, bitmap, list, memory) is shown
// once and the frame goes on; anything else abandons the frame.
template <class Part>
void DrawShowingErrorsOnce(Part&& DrawPart)
{
    try {
        DrawPart();
    } catch (const Exception& e) {
        FrameErrors.Show(e);
    }
}

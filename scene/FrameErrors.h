// Errors the frame goes on past. A bitmap that cannot be read, or a model without frames, fails the
// same way on every tick; the frame draws the rest and the user is told once, not sixty times a second.
#pragma once

#include <exception>
#include <set>
#include <string>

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

// Runs one part of a frame. Whatever it throws (a file, bitmap or list error, memory running out, or
// any other error of the library) is shown once and the frame goes on.
template <class Part>
void DrawShowingErrorsOnce(Part&& DrawPart)
{
    try {
        DrawPart();
    } catch (const std::exception& e) {
        FrameErrors.Show(e);
    }
}

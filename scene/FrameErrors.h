// Errors the frame goes on past. A bitmap that cannot be read, or a model without frames, fails the
// same way on every tick; the frame draws the rest and the user is told once, not sixty times a second.
#pragma once

#include <exception>
#include <set>
#include <string>
#include <string_view>
#include <utility>

class TErrorsShownOnce {
public:
    // Shows E, an error of the part of the frame that draws Concerning (a bitmap's file name, a
    // model's name), through the application unless the same message about the same part has been
    // shown before: two bitmaps or two models that fail alike are two faults, each shown once.
    // Returns whether it was shown now.
    bool Show(std::string_view Concerning, const std::exception& E);
    // Forgets every error, so each is shown again (tests start from here).
    void Clear() { FShown.clear(); }

private:
    std::set<std::pair<std::string, std::string>> FShown;  // (what it concerns, message)
};

extern TErrorsShownOnce FrameErrors;

// Runs the part of a frame that draws Concerning. Whatever it throws (a file, bitmap or list error,
// memory running out, or any other error of the library) is shown once and the frame goes on.
template <class Part>
void DrawShowingErrorsOnce(std::string_view Concerning, Part&& DrawPart)
{
    try {
        DrawPart();
    } catch (const std::exception& e) {
        FrameErrors.Show(Concerning, e);
    }
}

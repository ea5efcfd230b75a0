// The main form as the program makes it at start-up, for tests on the offscreen window system.
#pragma once

#include <memory>

#include "app/Unit1.h"

// Starts the application, puts the scene state back to its load values, clears the recorded message
// boxes, constructs the form as the main form and runs its creation handler.
std::unique_ptr<TfrmGL> CreateMainForm();
// Runs the form's destruction (the context is released), stops it being the main form and drops it.
void DestroyMainForm(std::unique_ptr<TfrmGL>& Form);
// Makes the generated assets' folder the current one; false when the assets are not built.
bool EnterAssetFolder();

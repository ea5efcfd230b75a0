// The main form as the program makes it at start-up, for tests on the offscreen window system.
#pragma once

#include <memory>

#include "app/Unit1.h"

// Starts the application, puts the scene state and the drag state back to their load values, clears
// the recorded message boxes, constructs the form as the main form and runs its creation handler.
std::unique_ptr<TfrmGL> CreateMainForm();
// The same over the scene state as it stands, for tests of what creation itself sets.
std::unique_ptr<TfrmGL> CreateMainFormOverSceneState();
// Enters the generated assets' folder and makes the main form there. A missing folder or an error
// reported during start-up fails the calling test at once (called from SetUp, its body is skipped):
// start-up goes on past a failed load, so without this a test would quietly run on half a form.
void CreateMainFormInAssetFolder(std::unique_ptr<TfrmGL>& Form);
// Runs the form's destruction (the context is released), stops it being the main form and drops it.
void DestroyMainForm(std::unique_ptr<TfrmGL>& Form);

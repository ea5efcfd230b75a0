// The scene as the main form's creation leaves it (FormCreate in app/Unit1.cpp), without the form:
// the scene tests and the fixed-function layer's building frame start from here. Kept in step with
// the form's sequence by hand; the form's own tests (tests/app/) check what creation sets.
#pragma once

#include "models/GmsModel.h"

// On the rendering context the caller has made current, from the files of the current folder: the
// level, doors, lift and heading of the start; flat shading and no fog; Init's fixed state and display
// lists; the two models, as the form loads and sets them up; and the skin. The model reader's messages
// go to Sink. An error stops the sequence where it comes, as it stops the form's creation.
void StartSceneAsTheMainFormDoes(const TMessageSink& Sink);

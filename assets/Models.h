// The two models: a sofa and an animated twisting torus.
#pragma once

#include "assets/Bitmap.h"
#include "assets/Gms.h"

// The sofa is drawn textured with the wall covering, which is current when it is drawn; its frame takes
// flat colours from the covering's printed flowers and its cushions show the covering's pattern.
// Model units are about a metre: x across (-1..1), y from the front (-y) to the back, z up, with the
// feet on z = -0.8, which the building's placement puts on the floor of the lower level.
TGmsModel BuildSofa(const TPaletteImage& WallCovering);

constexpr int TorusFrames = 32;
// A slim ring lying in the xy plane (z up) whose elliptic cross-section twists twice around it; from
// frame to frame the twist rolls on, and the last frame leads smoothly back to the first.
TGmsModel BuildTwistingTorus();

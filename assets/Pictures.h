// The building's pictures and the animated model's skin, each drawn by a function of the texture
// coordinates (u across, v up, both 0..1) and laid out for the surfaces that show it.
#pragma once

#include "assets/Bitmap.h"

// Sizes, chosen for the frame's cost: the step images are specified 42 times a frame and the door
// image 7 times, the wall covering is read from disk 7 times a frame, every other picture once.
constexpr int StepImageWidth = 128, StepImageHeight = 64;
constexpr int DoorImageSize = 128;
constexpr int WallImageSize = 128;
constexpr int LandingImageSize = 128;
constexpr int FloorImageWidth = 64, FloorImageHeight = 256;
constexpr int MetalImageSize = 128;
constexpr int SkinImageSize = 128;

TRgbImage DrawPanelledDoor();    // "Дверь.bmp"
TRgbImage DrawStoneStep();       // "Копия Ступенька2.bmp"
TRgbImage DrawWoodenStep();      // "ступен2.bmp"
TPaletteImage DrawWallCovering();         // "дверь6.bmp"
TPaletteImage DrawWallCoveringVariant();  // "Копия Дверь6.bmp"
TRgbImage DrawParquetLanding();  // "Безымянный2.bmp"
TPaletteImage DrawFloorTiles();  // "post-51-11520725011.bmp"
TRgbImage DrawBrushedMetal();    // "123321.bmp"
TRgbImage DrawTartanSkin();      // "casual02_m_251.bmp"

// Where a model can take one flat colour from a picture: the centre of a texel whose four neighbours
// have the same palette index, so linear filtering at that point gives that colour alone.
struct TTexel {
    float U = 0, V = 0;  // texture coordinates of the texel's centre, v = 0 on the bottom row
};
TTexel FindSolidTexel(const TPaletteImage& Image, TRgb Wanted);

// The printed colours of the wall covering (petals and knots), which the sofa's frame borrows.
TRgb WallMotifColor();
TRgb WallMotifCentreColor();

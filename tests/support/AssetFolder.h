// The generated assets' folder, for the tests that draw or read the real bitmaps and models.
#pragma once

// Makes the generated assets' folder (WALKTHROUGH_ASSETS) the current one; without it the calling test
// fails.
bool EnterAssetFolder();

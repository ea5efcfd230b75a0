/*
 * Looks for Tor3.gms before changing folder, so a failure leaves the current folder as it was;
 * ADD_FAILURE does not end the test, hence the bool result.
 */
#include "tests/support/AssetFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

bool EnterAssetFolder()
{
    const char* assets = std::getenv("WALKTHROUGH_ASSETS");
    const std::string folder = assets ? assets : "";
    if (folder.empty() || !std::filesystem::exists(std::filesystem::path(folder) / "Tor3.gms")) {
        ADD_FAILURE() << "the generated assets are needed: no Tor3.gms in WALKTHROUGH_ASSETS=\"" << folder << "\"";
        return false;
    }
    std::filesystem::current_path(folder);
    return true;
}

// Writes every bitmap and model the walk-through reads into the folder given as the only argument.
// The same bytes every run: nothing depends on the time, the machine's state or a random seed.
#include <cstdio>
#include <exception>
#include <string>

#include "assets/Bitmap.h"
#include "assets/Gms.h"
#include "assets/Models.h"
#include "assets/Pictures.h"

namespace {

void WriteText(const std::string& Path, const std::string& Text)
{
    WriteFileBytes(Path, std::vector<std::uint8_t>(Text.begin(), Text.end()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <asset folder>\n", argv[0]);
        return 2;
    }
    const std::string Folder = std::string(argv[1]) + "/";
    try {
        const TPaletteImage WallCovering = DrawWallCovering();
        WriteFileBytes(Folder + "Дверь.bmp", EncodeBmp24(DrawPanelledDoor()));
        WriteFileBytes(Folder + "Копия Ступенька2.bmp", EncodeBmp24(DrawStoneStep()));
        WriteFileBytes(Folder + "ступен2.bmp", EncodeBmp24(DrawWoodenStep()));
        // The building also asks for "Дверь6.bmp"; the program's case-blind lookup finds this file.
        WriteFileBytes(Folder + "дверь6.bmp", EncodeBmp8(WallCovering));
        WriteFileBytes(Folder + "Копия Дверь6.bmp", EncodeBmp8(DrawWallCoveringVariant()));
        WriteFileBytes(Folder + "Безымянный2.bmp", EncodeBmp24(DrawParquetLanding()));
        WriteFileBytes(Folder + "post-51-11520725011.bmp", EncodeBmp8(DrawFloorTiles()));
        WriteFileBytes(Folder + "123321.bmp", EncodeBmp24(DrawBrushedMetal()));
        WriteFileBytes(Folder + "casual02_m_251.bmp", EncodeBmp24(DrawTartanSkin()));
        WriteText(Folder + "Диван.gms", FormatGms(BuildSofa(WallCovering)));
        WriteText(Folder + "Tor3.gms", FormatGms(BuildTwistingTorus()));
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "walkthrough_assets: %s\n", Error.what());
        return 1;
    }
    return 0;
}

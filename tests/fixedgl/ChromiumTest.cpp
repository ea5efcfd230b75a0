// The layer in the browser: the scenes drawn by the layer on WebGL 2 in headless Chromium (Debian's,
// ANGLE on SwiftShader), against Mesa's own fixed-function pictures of them. SwiftShader rasterises
// edges its own way, so a channel may differ by up to 16 levels and each scene has its count of
// pixels beyond that. The page (ScenesPage.cpp) is built with emscripten by the build, and read in
// one run of the browser for all the scenes: the program is one CTest test.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fixedgl/PixelCompare.h"
#include "tests/fixedgl/Scenes.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestFiles.h"

namespace {
constexpr int Tolerance = 16;

std::vector<std::uint8_t> RgbaFromHex(const std::string& Hex)
{
    std::vector<std::uint8_t> rgba;
    const auto nibble = [](char C) { return C <= '9' ? C - '0' : C - 'a' + 10; };
    for (std::size_t i = 0; i + 1 < Hex.size(); i += 2) {
        rgba.push_back(static_cast<std::uint8_t>(nibble(Hex[i]) * 16 + nibble(Hex[i + 1])));
        if (rgba.size() % 4 == 3) rgba.push_back(255);
    }
    return rgba;
}

// The page's lines, "name hex", from the document Chromium dumps once its scripts have run.
// A browser profile of its own for each run, so that runs side by side do not meet in one browser.
std::string ReadPageInChromium()
{
    const TempFolder profile;
    const std::string command = std::string("timeout 120 '") + FIXEDGL_CHROMIUM +
                                "' --headless --no-sandbox --enable-unsafe-swiftshader --user-data-dir='" +
                                profile.Folder().string() + "' --virtual-time-budget=30000 --dump-dom 'file://" +
                                FIXEDGL_PAGE_DIR + "/index.html' 2>/dev/null";
    std::string document;
    {
        const auto close = [](FILE* F) { return pclose(F); };
        std::unique_ptr<FILE, decltype(close)> chromium(popen(command.c_str(), "r"), close);
        char buffer[65536];
        for (std::size_t n; chromium && (n = std::fread(buffer, 1, sizeof buffer, chromium.get())) > 0;)
            document.append(buffer, n);
    }
    return document;
}

std::map<std::string, std::vector<std::uint8_t>> LoadPage()
{
    const std::string document = ReadPageInChromium();
    std::map<std::string, std::vector<std::uint8_t>> pictures;
    const std::string open = "<pre id=\"out\">";
    const std::size_t start = document.find(open);
    const std::size_t end = document.find("</pre>", start);
    if (start == std::string::npos || end == std::string::npos) return pictures;
    std::size_t line = start + open.size();
    while (line < end) {
        const std::size_t lineEnd = std::min(document.find('\n', line), end);
        const std::size_t space = document.find(' ', line);
        if (space < lineEnd)
            pictures[document.substr(line, space - line)] = RgbaFromHex(document.substr(space + 1, lineEnd - space - 1));
        line = lineEnd + 1;
    }
    return pictures;
}

const std::map<std::string, std::vector<std::uint8_t>>& PagePictures()
{
    static const auto pictures = LoadPage();
    return pictures;
}

class LayerInChromiumMatchesMesa : public testing::TestWithParam<std::size_t> {};

TEST_P(LayerInChromiumMatchesMesa, Picture)
{
    const Scene& scene = MesaScenes::Scenes()[GetParam()];
    const auto found = PagePictures().find(scene.Name);
    ASSERT_NE(found, PagePictures().end()) << "the page drew no " << scene.Name;
    GLTestContext context(SceneSize, SceneSize);
    scene.Draw();
    const auto expected = context.ReadPixels();
    if (const char* folder = std::getenv("FIXEDGL_PICTURES"))
        WritePpm(std::string(folder) + "/" + scene.Name + "-chromium.ppm", found->second, SceneSize, SceneSize);
    const PixelDifference difference = ComparePictures(expected, found->second, SceneSize, Tolerance);
    RecordProperty("DifferingPixels", difference.Pixels);
    RecordProperty("LargestDifference", difference.Largest);
    EXPECT_GE(difference.Pixels, 0) << "the pictures differ in size";
    EXPECT_LE(difference.Pixels, scene.AllowedPixelsInChromium) << difference.First;
}

std::vector<std::size_t> SceneIndices()
{
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < MesaScenes::Scenes().size(); ++i) indices.push_back(i);
    return indices;
}

INSTANTIATE_TEST_SUITE_P(FixedGLScenes, LayerInChromiumMatchesMesa, testing::ValuesIn(SceneIndices()),
                         [](const testing::TestParamInfo<std::size_t>& Info) {
                             return MesaScenes::Scenes()[Info.param].Name;
                         });
}  // namespace

// Model tool benchmark: prints figures, checks nothing.
//
// Writes a Wavefront OBJ of 1,000,000 triangles (a rippled sheet of 1000 x 500 quads with texture
// coordinates and normals, numbers with six decimals as modelling tools write them), then times, in
// alternation, tinyobjloader's own parse of the file (LoadObj on the file name, as its users call it)
// and the whole "walkthrough-model to-gms" command on it (reading, checking, normals, writing the
// ".gms" file). The file is read once before timing, so both read it from the page cache. Prints every
// run, the median and spread of each, and the ratio of the medians.
//
// Usage: convert_bench [runs, default 5] [folder in which to make the folder of the files, default: the
// system's temporary folder]. CONVERT_BENCH_KEEP=1 keeps the files.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <tiny_obj_loader.h>

#include "bench/support/Figures.h"
#include "tests/support/TestFiles.h"
#include "tools/ModelTool.h"

namespace {
namespace fs = std::filesystem;

constexpr int QuadsAcross = 1000, QuadsUp = 500;

void AppendFixed(std::string& Out, double Value)
{
    char digits[32];
    Out.append(digits, std::to_chars(digits, digits + sizeof digits, Value, std::chars_format::fixed, 6).ptr);
}

void AppendLine(std::string& Out, const char* Keyword, std::initializer_list<double> Values)
{
    Out += Keyword;
    for (const double value : Values) {
        Out += ' ';
        AppendFixed(Out, value);
    }
    Out += '\n';
}

std::string Corner(long Number)
{
    const std::string n = std::to_string(Number);
    return n + '/' + n + '/' + n;
}

std::string RippledSheet()
{
    std::string out = "# a rippled sheet of " + std::to_string(2 * QuadsAcross * QuadsUp) + " triangles\n";
    for (int j = 0; j <= QuadsUp; ++j)
        for (int i = 0; i <= QuadsAcross; ++i) {
            const double x = 2.0 * i / QuadsAcross - 1, y = double(j) / QuadsUp;
            const double slope = 0.05 * 20 * std::cos(20 * x);
            const double length = std::sqrt(slope * slope + 1);
            AppendLine(out, "v", {x, y, 0.05 * std::sin(20 * x)});
            AppendLine(out, "vt", {double(i) / QuadsAcross, y});
            AppendLine(out, "vn", {-slope / length, 0, 1 / length});
        }
    const auto number = [](int I, int J) { return long(J) * (QuadsAcross + 1) + I + 1; };
    for (int j = 0; j < QuadsUp; ++j)
        for (int i = 0; i < QuadsAcross; ++i) {
            const std::string a = Corner(number(i, j)), b = Corner(number(i + 1, j)), c = Corner(number(i + 1, j + 1)),
                              d = Corner(number(i, j + 1));
            out += "f " + a + ' ' + b + ' ' + c + "\nf " + a + ' ' + c + ' ' + d + '\n';
        }
    return out;
}
}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    TempFolder folder(argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path(), "walkthrough-convert-bench");
    if (std::getenv("CONVERT_BENCH_KEEP")) folder.Keep();
    const std::string gms = folder.Path("sheet.gms");
    std::string obj;
    {
        const std::string text = RippledSheet();
        obj = folder.Write("sheet.obj", text);
        std::printf("OBJ: %d triangles, %d vertices, %.1f MB (%s)\n", 2 * QuadsAcross * QuadsUp,
                    (QuadsAcross + 1) * (QuadsUp + 1), text.size() / 1e6, obj.c_str());
    }
    ReadWholeFile(obj);  // into the page cache

    std::vector<double> parse, convert;
    std::printf("%-4s %22s %22s\n", "run", "tinyobjloader parse", "walkthrough-model to-gms");
    for (int run = 0; run < runs; ++run) {
        parse.push_back(Seconds([&] {
            tinyobj::attrib_t attrib;
            std::vector<tinyobj::shape_t> shapes;
            std::vector<tinyobj::material_t> materials;
            std::string warnings, errors;
            if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warnings, &errors, obj.c_str()))
                std::printf("tinyobjloader: %s\n", errors.c_str());
        }));
        convert.push_back(Seconds([&] {
            std::ostringstream out, err;
            if (RunModelTool({"to-gms", gms, obj}, out, err) != 0) std::printf("%s", err.str().c_str());
        }));
        std::printf("%-4d %20.3f s %20.3f s\n", run + 1, parse.back(), convert.back());
    }
    const auto [parseMin, parseMax] = std::minmax_element(parse.begin(), parse.end());
    const auto [convertMin, convertMax] = std::minmax_element(convert.begin(), convert.end());
    std::printf("median %18.3f s %20.3f s\n", Median(parse), Median(convert));
    std::printf("spread %11.3f..%.3f s %13.3f..%.3f s\n", *parseMin, *parseMax, *convertMin, *convertMax);
    std::printf("to-gms / parse, medians: %.2f (goal: at most 2)\n", Median(convert) / Median(parse));
    std::printf(".gms written: %.1f MB\n", fs::file_size(gms) / 1e6);
    return 0;
}

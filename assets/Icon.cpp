/*
 * Describes the icon as filled outlines and turns them into SVG text or RGBA pixels. DrawIcon
 * lists the shapes in painting order, later ones over earlier ones. FormatSvg writes each as a
 * path, while RasterizeIcon asks Coverage how much of each pixel a shape fills and blends by that
 * amount. Both follow the even-odd rule, so a contour inside another cuts a hole. Points are in
 * canvas units with y pointing down, and the pixel size enters only with rasterizing.
 */
#include "assets/Icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using TContour = std::vector<TIconPoint>;

TContour Rectangle(float Left, float Top, float Right, float Bottom)
{
    // The last corner is not joined to the first here: Coverage wraps round to it, and FormatSvg
    // closes the path with Z.
    return {{Left, Top}, {Right, Top}, {Right, Bottom}, {Left, Bottom}};
}

// Quarter circles of the given radius at the corners, each as a few straight pieces.
TContour RoundedSquare(float Left, float Top, float Right, float Bottom, float Radius)
{
    constexpr int PiecesPerCorner = 12;
    const TIconPoint Centres[4] = {
        {Right - Radius, Top + Radius}, {Right - Radius, Bottom - Radius},
        {Left + Radius, Bottom - Radius}, {Left + Radius, Top + Radius}};
    TContour Out;
    for (int Corner = 0; Corner < 4; ++Corner) {
        for (int I = 0; I <= PiecesPerCorner; ++I) {
            // Corner 0, at the top right, sweeps from -90 to 0 degrees, and each later corner goes
            // on from there by a quarter turn. Both ends are included, so a corner gives 13 points
            // and the straight sides arise between one corner's last point and the next one's
            // first.
            const float Angle = std::numbers::pi_v<float> / 2 * (Corner - 1 + static_cast<float>(I) / PiecesPerCorner);
            Out.push_back({Centres[Corner].X + Radius * std::cos(Angle), Centres[Corner].Y + Radius * std::sin(Angle)});
        }
    }
    return Out;
}

TContour Ellipse(float CentreX, float CentreY, float RadiusX, float RadiusY)
{
    constexpr int Pieces = 72;
    TContour Out;
    // Stops before I = Pieces, which would repeat the first point.
    for (int I = 0; I < Pieces; ++I) {
        const float Angle = 2 * std::numbers::pi_v<float> * static_cast<float>(I) / Pieces;
        Out.push_back({CentreX + RadiusX * std::cos(Angle), CentreY + RadiusY * std::sin(Angle)});
    }
    return Out;
}

// A flight seen from the side, rising from (Left, Bottom) to (Right, Top), solid down to the floor.
TContour StairFlight(float Left, float Top, float Right, float Bottom, int Steps)
{
    const float Run = (Right - Left) / static_cast<float>(Steps);
    const float Rise = (Bottom - Top) / static_cast<float>(Steps);
    TContour Out = {{Right, Bottom}, {Left, Bottom}};
    for (int I = 0; I < Steps; ++I) {
        // For the icon's flight (left 40, top 124, right 100, bottom 204, 6 steps) a step is 10
        // wide and 13.33 high: the first tread runs from x 40 to 50 at y 190.67, the last from 90
        // to 100 at y 124.
        const float Y = Bottom - Rise * static_cast<float>(I + 1);
        Out.push_back({Left + Run * static_cast<float>(I), Y});
        Out.push_back({Left + Run * static_cast<float>(I + 1), Y});
    }
    return Out;
}

std::string Hex(TRgb C)
{
    // Seven characters and the closing zero fill it exactly.
    char Text[8];
    std::snprintf(Text, sizeof Text, "#%02x%02x%02x", ToByte(C.R), ToByte(C.G), ToByte(C.B));
    return Text;
}

std::string Number(float V)
{
    char Text[32];
    // Two fixed decimals guarantee a point, where the removal of zeros stops: 256.00 becomes 256,
    // 0.50 becomes 0.5.
    std::snprintf(Text, sizeof Text, "%.2f", static_cast<double>(V));
    std::string Out = Text;
    while (Out.back() == '0') Out.pop_back();
    if (Out.back() == '.') Out.pop_back();
    // A tiny negative such as -0.001 prints as -0.00 and is stripped to -0.
    return Out == "-0" ? "0" : Out;
}

// How much of each pixel the shape covers: on each of a few lines through every pixel row, the spans
// between the outline's crossings (taken in pairs, the even-odd rule) are added with their exact width.
std::vector<float> Coverage(const TIconShape& Shape, int Size)
{
    constexpr int LinesPerRow = 8;
    const float Scale = static_cast<float>(Size) / IconCanvasSize;
    std::vector<float> Out(static_cast<std::size_t>(Size) * Size, 0.0f);
    std::vector<float> Crossings;
    for (int Row = 0; Row < Size; ++Row) {
        for (int Line = 0; Line < LinesPerRow; ++Line) {
            // Each line runs through the middle of its eighth of the row, the first at 0.0625 of a
            // pixel, and is then converted back to canvas units.
            const float Y = (static_cast<float>(Row) + (Line + 0.5f) / LinesPerRow) / Scale;
            Crossings.clear();
            for (const TContour& Contour : Shape.Contours) {
                for (std::size_t I = 0; I < Contour.size(); ++I) {
                    const TIconPoint A = Contour[I], B = Contour[(I + 1) % Contour.size()];
                    // An edge counts only when its ends lie on different sides of the line, an end
                    // exactly on the line belonging to the smaller-y side. So a corner where the
                    // outline passes through the line counts once, level edges drop out before the
                    // division by B.Y - A.Y, and a closed contour gives an even number of
                    // crossings.
                    if ((A.Y <= Y) == (B.Y <= Y)) continue;
                    Crossings.push_back((A.X + (Y - A.Y) / (B.Y - A.Y) * (B.X - A.X)) * Scale);
                }
            }
            std::sort(Crossings.begin(), Crossings.end());
            for (std::size_t I = 0; I + 1 < Crossings.size(); I += 2) {
                // Clamping shrinks a span outside the picture to zero width, so it adds nothing.
                const float From = std::clamp(Crossings[I], 0.0f, static_cast<float>(Size));
                const float To = std::clamp(Crossings[I + 1], 0.0f, static_cast<float>(Size));
                for (int X = static_cast<int>(From); X < Size && static_cast<float>(X) < To; ++X) {
                    // A span from 2.25 to 4.5 covers 0.75 of pixel 2, all of pixel 3 and half of
                    // pixel 4; each line adds an eighth of that.
                    const float Covered = std::min(To, X + 1.0f) - std::max(From, static_cast<float>(X));
                    Out[static_cast<std::size_t>(Row) * Size + X] += Covered / LinesPerRow;
                }
            }
        }
    }
    return Out;
}

}  // namespace

std::vector<TIconShape> DrawIcon()
{
    // The upper level's floor ends at the stairwell, where the flight comes up from the lower level.
    constexpr float Left = 40, Right = 216, Roof = 44, UpperFloor = 124, Slab = 12, LowerFloor = 204;
    constexpr float Wall = 8, StairwellEnd = 100;
    // The order is back to front: the background first, the door before its handle. The ring is
    // painted twice with the same outer ellipse, the darker one 7 units lower, so a dark rim shows
    // below the bright one.
    return {
        {{RoundedSquare(8, 8, 248, 248, 44)}, Rgb(86, 38, 108)},
        {{Rectangle(Left, UpperFloor, Right, LowerFloor)}, Rgb(138, 176, 128)},  // green wall covering
        {{Rectangle(Left, Roof, Right, UpperFloor)}, Rgb(240, 228, 200)},        // cream wall covering
        {{Rectangle(StairwellEnd, UpperFloor, Right, UpperFloor + Slab)}, Rgb(196, 198, 210)},
        {{Rectangle(Left - Wall, LowerFloor, Right + Wall, LowerFloor + Slab)}, Rgb(156, 104, 60)},
        {{Rectangle(Left - Wall, Roof - Wall, Right + Wall, Roof)}, Rgb(232, 224, 240)},
        {{Rectangle(Left - Wall, Roof, Left, LowerFloor)}, Rgb(232, 224, 240)},
        {{Rectangle(Right, Roof, Right + Wall, LowerFloor)}, Rgb(232, 224, 240)},
        {{StairFlight(Left, UpperFloor, StairwellEnd, LowerFloor, 6)}, Rgb(176, 164, 150)},
        {{Rectangle(160, 68, 194, UpperFloor)}, Rgb(124, 78, 40)},  // a door
        {{Rectangle(184, 94, 190, 100)}, Rgb(220, 180, 60)},       // its handle
        // The turning ring, its near side shaded below it.
        {{Ellipse(136, 157, 56, 24), Ellipse(136, 151, 34, 11)}, Rgb(120, 20, 32)},
        {{Ellipse(136, 150, 56, 24), Ellipse(136, 150, 34, 11)}, Rgb(196, 44, 56)},
    };
}

std::string FormatSvg(const std::vector<TIconShape>& Shapes)
{
    const std::string Side = Number(IconCanvasSize);
    std::string Out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Side + "\" height=\"" + Side +
                      "\" viewBox=\"0 0 " + Side + " " + Side + "\">\n";
    for (const TIconShape& Shape : Shapes) {
        Out += "  <path fill=\"" + Hex(Shape.Fill) + "\" fill-rule=\"evenodd\" d=\"";
        for (const TContour& Contour : Shape.Contours) {
            for (std::size_t I = 0; I < Contour.size(); ++I)
                Out += (I == 0 ? "M" : " L") + Number(Contour[I].X) + " " + Number(Contour[I].Y);
            Out += " Z ";
        }
        // Drops the space after the last Z; those between contours stay as separators.
        Out.pop_back();
        Out += "\"/>\n";
    }
    Out += "</svg>\n";
    return Out;
}

TRgbaImage RasterizeIcon(const std::vector<TIconShape>& Shapes, int Size)
{
    // Premultiplied by coverage while painting, so a shape over nothing stays partly transparent.
    std::vector<TRgb> Paint(static_cast<std::size_t>(Size) * Size);
    std::vector<float> Alpha(Paint.size(), 0.0f);
    for (const TIconShape& Shape : Shapes) {
        const std::vector<float> Covered = Coverage(Shape, Size);
        for (std::size_t I = 0; I < Paint.size(); ++I) {
            // The sum of eight rounded parts may come out slightly above 1, which would make the
            // blend overshoot.
            const float C = std::min(Covered[I], 1.0f);
            Paint[I] = Mix(Paint[I], Shape.Fill, C);
            // Coverage builds up without passing 1: two shapes that each cover half a pixel give
            // 0.5 + 0.5 * 0.5 = 0.75.
            Alpha[I] = Alpha[I] + (1.0f - Alpha[I]) * C;
        }
    }
    TRgbaImage Image(Size, Size);
    for (std::size_t I = 0; I < Paint.size(); ++I) {
        const float A = Alpha[I];
        // Divides the coverage out again, so the stored colour is independent of alpha: a red of
        // 0.5 at alpha 0.5 becomes 1. Untouched pixels have alpha 0 and stay black without a
        // division.
        const TRgb Straight = A > 0 ? Scale(Paint[I], 1.0f / A) : TRgb{};
        Image.Bytes[I * 4 + 0] = ToByte(Straight.R);
        Image.Bytes[I * 4 + 1] = ToByte(Straight.G);
        Image.Bytes[I * 4 + 2] = ToByte(Straight.B);
        Image.Bytes[I * 4 + 3] = ToByte(A);
    }
    return Image;
}

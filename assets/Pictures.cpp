#include "assets/Pictures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "assets/Noise.h"

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr int Antialias = 4;  // samples per pixel side for the drawn pictures

float Clamp01(float V)
{
    return std::clamp(V, 0.0f, 1.0f);
}

float SmoothStep(float Edge0, float Edge1, float X)
{
    const float T = Clamp01((X - Edge0) / (Edge1 - Edge0));
    return T * T * (3.0f - 2.0f * T);
}

float Fraction(float X)
{
    return X - std::floor(X);
}

// Every pixel is the mean of Samples x Samples evaluations of the colour function, which takes u
// across and v up.
template <class TColourAt>
TRgbImage Render(int Width, int Height, int Samples, TColourAt ColourAt)
{
    TRgbImage Image(Width, Height);
    const float Weight = 1.0f / static_cast<float>(Samples * Samples);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            TRgb Sum;
            for (int SY = 0; SY < Samples; ++SY)
                for (int SX = 0; SX < Samples; ++SX) {
                    const float U = (static_cast<float>(X) + (SX + 0.5f) / Samples) / static_cast<float>(Width);
                    const float V = (static_cast<float>(Y) + (SY + 0.5f) / Samples) / static_cast<float>(Height);
                    const TRgb C = ColourAt(U, V);
                    Sum = {Sum.R + C.R, Sum.G + C.G, Sum.B + C.B};
                }
            Image.At(X, Y) = Scale(Sum, Weight);
        }
    return Image;
}

// A palette of straight ramps between pairs of colours, Steps entries each, ends included.
std::vector<TRgb> RampPalette(const std::vector<std::pair<TRgb, TRgb>>& Ramps, int Steps)
{
    std::vector<TRgb> Palette;
    for (const auto& [From, To] : Ramps)
        for (int I = 0; I < Steps; ++I)
            Palette.push_back(Mix(From, To, static_cast<float>(I) / static_cast<float>(Steps - 1)));
    if (Palette.size() > 256)
        throw std::runtime_error("too many palette entries");
    return Palette;
}

float Distance2(TRgb A, TRgb B)
{
    return (A.R - B.R) * (A.R - B.R) + (A.G - B.G) * (A.G - B.G) + (A.B - B.B) * (A.B - B.B);
}

std::uint8_t NearestEntry(const std::vector<TRgb>& Palette, TRgb C)
{
    std::size_t Best = 0;
    float BestDistance = std::numeric_limits<float>::max();
    for (std::size_t I = 0; I < Palette.size(); ++I) {
        const float D = Distance2(Palette[I], C);
        if (D < BestDistance) {
            BestDistance = D;
            Best = I;
        }
    }
    return static_cast<std::uint8_t>(Best);
}

TPaletteImage Quantise(const TRgbImage& Image, std::vector<TRgb> Palette)
{
    TPaletteImage Out(Image.Width, Image.Height);
    for (int Y = 0; Y < Image.Height; ++Y)
        for (int X = 0; X < Image.Width; ++X)
            Out.At(X, Y) = NearestEntry(Palette, Image.At(X, Y));
    Out.Palette = std::move(Palette);
    return Out;
}

// Wood with its grain running along the first coordinate; both in the surface's own units.
TRgb Wood(float Along, float Across, TRgb Light, TRgb Dark, std::uint32_t Seed)
{
    constexpr int Period = 1 << 12;  // no repeat within a picture
    const float Streaks = Fractal(Across * 7.0f, Along * 0.35f, Period, Period, 3, Seed);
    const float Warp = Fractal(Across * 1.2f, Along * 0.25f, Period, Period, 2, Seed + 11);
    const float Rings = 0.5f + 0.5f * std::sin((Across * 4.0f + Warp * 5.0f) * 2.0f * Pi);
    const float Darkness = Clamp01(0.15f + 0.6f * Streaks + 0.3f * Rings * Rings * Rings);
    return Mix(Light, Dark, Darkness);
}

// ---- The door: 8 units wide (u, hinge at u = 0) and 10 high (v); it may hang either way up, so
// rails, panels and handle are symmetric about half height.

constexpr float DoorWidth = 8.0f, DoorHeight = 10.0f;
constexpr float StileWidth = 1.1f, RailHeight = 1.0f, LockRailHalf = 0.45f, MuntinHalf = 0.4f;
constexpr float PanelBevel = 0.35f;
constexpr float HandleX = 7.45f, HandleY = DoorHeight / 2;

enum class TDoorPart { Stile, Rail, Muntin, Panel };

struct TPanel {
    float X0, X1, Y0, Y1;
};

TDoorPart DoorPartAt(float X, float Y, TPanel& Panel)
{
    if (X < StileWidth || X > DoorWidth - StileWidth)
        return TDoorPart::Stile;
    if (Y < RailHeight || Y > DoorHeight - RailHeight || std::fabs(Y - HandleY) < LockRailHalf)
        return TDoorPart::Rail;
    if (std::fabs(X - DoorWidth / 2) < MuntinHalf)
        return TDoorPart::Muntin;
    const bool Left = X < DoorWidth / 2;
    const bool Lower = Y < HandleY;
    Panel = {Left ? StileWidth : DoorWidth / 2 + MuntinHalf, Left ? DoorWidth / 2 - MuntinHalf : DoorWidth - StileWidth,
             Lower ? RailHeight : HandleY + LockRailHalf, Lower ? HandleY - LockRailHalf : DoorHeight - RailHeight};
    return TDoorPart::Panel;
}

TRgb DoorWood(float X, float Y, TDoorPart Part)
{
    const TRgb Light = Rgb(156, 98, 52), Dark = Rgb(98, 56, 28);
    if (Part == TDoorPart::Rail)
        return Wood(X, Y, Light, Dark, 21);
    return Wood(Y, X, Light, Dark, Part == TDoorPart::Panel ? 23 : 22);
}

// A raised panel: a flat field surrounded by bevels lit from the upper left, in a shadowed groove.
float PanelShade(float X, float Y, const TPanel& P)
{
    const float Left = X - P.X0, Right = P.X1 - X, Bottom = Y - P.Y0, Top = P.Y1 - Y;
    const float Nearest = std::min({Left, Right, Bottom, Top});
    if (Nearest < 0.07f)
        return 0.45f;
    if (Nearest < PanelBevel) {
        if (Nearest == Top)
            return 1.25f;
        if (Nearest == Left)
            return 1.12f;
        if (Nearest == Right)
            return 0.8f;
        return 0.68f;
    }
    if (Nearest < PanelBevel + 0.08f)
        return 0.85f;
    return 1.05f;
}

TRgb Brass(float Shade)
{
    return Mix(Rgb(92, 66, 22), Rgb(246, 214, 132), Clamp01(Shade));
}

// The lever handle on its backplate near the free edge; nothing when the point is not on it.
bool DoorHandle(float X, float Y, TRgb& Colour)
{
    const float DX = X - HandleX, DY = Y - HandleY;
    const float Rose = std::sqrt(DX * DX + DY * DY);
    const float LeverHalf = 0.13f, LeverEnd = 6.2f;
    const bool OnLeverBar = X >= LeverEnd && X <= HandleX && std::fabs(DY) < LeverHalf;
    const float EndDistance = std::sqrt((X - LeverEnd) * (X - LeverEnd) + DY * DY);
    if (OnLeverBar || EndDistance < LeverHalf) {
        const float Across = std::fabs(DY) / LeverHalf;
        Colour = Brass(Across > 0.8f ? 0.1f : 0.95f - 0.8f * Across * Across);
        return true;
    }
    if (Rose < 0.3f) {
        Colour = Brass(Rose > 0.25f ? 0.1f : 0.9f - 1.6f * Rose);
        return true;
    }
    const float PlateHalfWidth = 0.24f, PlateHalfHeight = 0.95f;
    if (std::fabs(DX) < PlateHalfWidth && std::fabs(DY) < PlateHalfHeight) {
        const float Edge = std::min(PlateHalfWidth - std::fabs(DX), PlateHalfHeight - std::fabs(DY));
        Colour = Brass(Edge < 0.05f ? 0.1f : 0.55f + 0.1f * std::cos(DY * 3.0f));
        return true;
    }
    // The lever's shadow on the wood below it.
    if (X >= LeverEnd && X <= HandleX - 0.3f && DY < -LeverHalf && DY > -LeverHalf - 0.12f) {
        Colour = Rgb(40, 24, 12);
        return true;
    }
    return false;
}

TRgb DoorColour(float U, float V)
{
    const float X = U * DoorWidth, Y = V * DoorHeight;
    TRgb Handle;
    if (DoorHandle(X, Y, Handle))
        return Handle;
    TPanel Panel{};
    const TDoorPart Part = DoorPartAt(X, Y, Panel);
    TRgb C = DoorWood(X, Y, Part);
    if (Part == TDoorPart::Panel)
        C = Scale(C, PanelShade(X, Y, Panel));
    // Joints where one member meets another, and the door's own edge.
    constexpr float Joint = 0.04f;
    TPanel Unused{};
    const bool AtJoint = Part != TDoorPart::Panel &&
                         (DoorPartAt(X + Joint, Y, Unused) != Part || DoorPartAt(X - Joint, Y, Unused) != Part ||
                          DoorPartAt(X, Y + Joint, Unused) != Part || DoorPartAt(X, Y - Joint, Unused) != Part);
    const bool AtEdge = X < 0.06f || X > DoorWidth - 0.06f || Y < 0.06f || Y > DoorHeight - 0.06f;
    if (AtJoint || AtEdge)
        C = Scale(C, 0.6f);
    return C;
}

// ---- The steps. A step's image covers its tread and its riser: the riser shows the rows below
// t = 0.2 - 0.1 u, the visible part of the tread lies between t = 0.45 (where the next riser stands)
// and t = 0.9 (the nosing), and the tread is stretched along u across the whole width of the step.

constexpr float TreadBack = 0.45f, Nosing = 0.9f;
constexpr float TreadDepthPerT = 2.0f / 0.9f;  // units of depth for one unit of t

float RiserTop(float U)
{
    return 0.2f - 0.1f * U;
}

TRgb StoneColour(float X, float Y, float Polish)
{
    constexpr int Period = 1 << 12;
    const float Mottle = Fractal(X * 1.3f, Y * 1.3f, Period, Period, 4, 31);
    const float Grit = ValueNoise(X * 22.0f, Y * 22.0f, Period, Period, 32);
    const TRgb Base = Mix(Rgb(186, 178, 160), Rgb(138, 130, 116), Mottle);
    const float Speckle = (1.0f - Polish) * (Grit > 0.82f ? -0.16f : Grit < 0.1f ? 0.1f : 0.0f);
    return Scale(Mix(Base, Rgb(206, 200, 186), Polish * 0.6f), 1.0f + Speckle);
}

TRgb StoneStepColour(float U, float V)
{
    const float X = U * 8.0f;
    if (V <= RiserTop(U)) {
        const float Height = V / RiserTop(U);  // 0 at the foot of the riser, 1 under the nosing above
        const float UnderNosing = SmoothStep(0.82f, 1.0f, Height);
        return Scale(StoneColour(X, Height * 2.0f + 7.0f, 0.0f), 0.74f - 0.3f * UnderNosing);
    }
    if (V > Nosing)
        return Scale(StoneColour(X, V * 9.0f, 0.0f), 0.8f);
    const float Depth = V * TreadDepthPerT;
    if (V < TreadBack)
        return Scale(StoneColour(X, Depth, 0.0f), 0.58f);
    const float FromNosing = (Nosing - V) / (Nosing - TreadBack);  // 0 at the nosing, 1 at the back
    // Feet wear a hollow into the middle of each tread, most near the nosing.
    const float Wear = std::exp(-((X - 4.0f) / 1.7f) * ((X - 4.0f) / 1.7f)) * (1.0f - 0.7f * FromNosing);
    TRgb C = StoneColour(X, Depth, Wear);
    C = Scale(C, 1.0f - 0.08f * Wear * std::sin(FromNosing * Pi));
    constexpr int Period = 1 << 12;
    if (FromNosing < 0.14f) {
        const bool Chipped = Fractal(X * 3.0f, FromNosing * 6.0f, Period, Period, 2, 33) > 0.7f;
        if (FromNosing < 0.035f)
            return Scale(C, 0.5f);
        return Scale(C, Chipped ? 0.7f : 1.14f);
    }
    const float Dirt = SmoothStep(0.86f, 1.0f, FromNosing);
    return Scale(C, 1.0f - 0.45f * Dirt);
}

TRgb OakBoard(float X, float Depth, int Board)
{
    constexpr int Period = 1 << 12;
    const float Tone = HashUnit(static_cast<std::uint32_t>(Board), 0, 41);
    const TRgb Light = Mix(Rgb(184, 124, 66), Rgb(170, 110, 56), Tone);
    const TRgb Dark = Mix(Rgb(128, 78, 38), Rgb(112, 66, 30), Tone);
    const float Grain = Fractal(X * 0.6f, Depth * 16.0f, Period, Period, 3, 42 + static_cast<std::uint32_t>(Board));
    const float Warp = Fractal(X * 0.2f, Depth * 2.0f, Period, Period, 2, 43);
    const float Figure = 0.5f + 0.5f * std::sin((Depth * 18.0f + Warp * 6.0f) * Pi);
    return Mix(Light, Dark, Clamp01(0.1f + 0.6f * Grain + 0.25f * Figure * Figure));
}

TRgb WoodenStepColour(float U, float V)
{
    const float X = U * 14.0f;
    constexpr int Period = 1 << 12;
    if (V <= RiserTop(U)) {
        // A painted riser, darker under the nosing and scuffed by toes near the tread below.
        const float Height = V / RiserTop(U);
        const float Paint = ValueNoise(X * 3.0f, Height * 3.0f, Period, Period, 51);
        TRgb C = Scale(Rgb(236, 232, 220), 0.96f + 0.05f * Paint);
        const float Scuff = Fractal(X * 1.5f, Height * 4.0f, Period, Period, 3, 52);
        const float NearCentre = std::exp(-((X - 7.0f) / 3.5f) * ((X - 7.0f) / 3.5f));
        if (Height < 0.7f && Scuff * NearCentre > 0.45f)
            C = Mix(C, Rgb(150, 138, 120), 0.5f);
        return Scale(C, 1.0f - 0.35f * SmoothStep(0.8f, 1.0f, Height));
    }
    const float Depth = V * TreadDepthPerT;
    constexpr float BoardT = 0.225f;  // half a unit of depth
    const int Board = static_cast<int>(std::floor((Nosing - V) / BoardT));
    TRgb C = OakBoard(X, Depth, Board);
    const float InBoard = Fraction((Nosing - V) / BoardT);
    if (V < Nosing && (InBoard < 0.03f || InBoard > 0.97f))
        C = Scale(C, 0.45f);
    if (V > Nosing || V < TreadBack)
        return Scale(C, 0.7f);
    const float FromNosing = (Nosing - V) / (Nosing - TreadBack);
    // The varnish is worn pale along the walking line in the middle.
    const float Wear = std::exp(-((X - 7.0f) / 2.8f) * ((X - 7.0f) / 2.8f)) * (1.0f - 0.5f * FromNosing);
    C = Mix(C, Rgb(200, 168, 124), 0.55f * Wear);
    if (FromNosing < 0.1f)
        return Scale(C, FromNosing < 0.025f ? 0.45f : 1.18f);
    return Scale(C, 1.0f - 0.4f * SmoothStep(0.88f, 1.0f, FromNosing));
}

// ---- The wall covering: a trellis of thin lines with dark knots where they cross and a four-petal
// flower in every diamond; it looks the same turned a quarter, because some walls show the picture on
// its side. A repeat is 16 texels, and the knots and petals are centred on texels.

struct TWallColours {
    TRgb PaperLight, PaperDark, Line, Motif, MotifCentre;
};

const TWallColours WallColours{Rgb(238, 228, 204), Rgb(224, 212, 184), Rgb(186, 146, 76), Rgb(136, 32, 46),
                               Rgb(72, 14, 24)};
const TWallColours WallVariantColours{Rgb(222, 230, 210), Rgb(206, 216, 192), Rgb(120, 142, 108), Rgb(52, 98, 68),
                                      Rgb(26, 56, 38)};

constexpr int WallRepeat = 16;

TRgb WallColour(float U, float V, const TWallColours& Colours)
{
    const float PX = U * WallImageSize, PY = V * WallImageSize;  // in texels
    const int Repeats = WallImageSize / WallRepeat;
    const TRgb Paper = Mix(Colours.PaperLight, Colours.PaperDark,
                             Fractal(U * Repeats * 2, V * Repeats * 2, Repeats * 2, Repeats * 2, 3, 61));
    // Offsets from the centre of this repeat's diamond.
    auto Offset = [](float P) {
        float D = std::fmod(P, static_cast<float>(WallRepeat)) - 8.5f;
        return D < -8.0f ? D + WallRepeat : D;
    };
    const float DX = Offset(PX), DY = Offset(PY);
    const auto Within = [&](float CX, float CY, float Radius) {
        return (DX - CX) * (DX - CX) + (DY - CY) * (DY - CY) < Radius * Radius;
    };
    if (Within(8, 0, 1.6f) || Within(-8, 0, 1.6f) || Within(0, 8, 1.6f) || Within(0, -8, 1.6f))
        return Colours.MotifCentre;
    if (Within(0, 0, 1.1f))
        return Colours.Line;
    if (Within(2, 2, 1.6f) || Within(-2, 2, 1.6f) || Within(2, -2, 1.6f) || Within(-2, -2, 1.6f))
        return Colours.Motif;
    const float LineDistance = std::fabs(std::fabs(DX) + std::fabs(DY) - 8.0f) / std::sqrt(2.0f);
    if (LineDistance < 0.5f)
        return Colours.Line;
    return Paper;
}

TPaletteImage DrawWall(const TWallColours& Colours)
{
    const TRgbImage Image =
        Render(WallImageSize, WallImageSize, Antialias, [&](float U, float V) { return WallColour(U, V, Colours); });
    constexpr int Steps = 16;
    return Quantise(Image, RampPalette({{Colours.PaperLight, Colours.PaperDark},
                                        {Colours.PaperLight, Colours.Line},
                                        {Colours.PaperDark, Colours.Line},
                                        {Colours.PaperLight, Colours.Motif},
                                        {Colours.PaperDark, Colours.Motif},
                                        {Colours.Motif, Colours.MotifCentre},
                                        {Colours.Line, Colours.Motif}},
                                       Steps));
}

// ---- The landing: basket-weave parquet inside a border of darker wood; 7.9 units along u, 6 along v.

TRgb ParquetColour(float U, float V)
{
    const float X = U * 7.9f, Y = V * 6.0f;
    constexpr float Border = 0.4f, Cell = 1.0f, Slat = Cell / 4;
    const float ToSide = std::min(X, 7.9f - X), ToEnd = std::min(Y, 6.0f - Y);
    if (std::min(ToSide, ToEnd) < Border) {
        const TRgb Walnut = ToSide < ToEnd ? Wood(Y, X, Rgb(112, 70, 40), Rgb(70, 40, 22), 71)
                                             : Wood(X, Y, Rgb(112, 70, 40), Rgb(70, 40, 22), 72);
        const float Inner = std::min(ToSide, ToEnd);
        return Inner < 0.04f || std::fabs(Inner - Border) < 0.04f ? Scale(Walnut, 0.55f) : Walnut;
    }
    const float FX = X - Border, FY = Y - Border;
    const int CellX = static_cast<int>(std::floor(FX / Cell)), CellY = static_cast<int>(std::floor(FY / Cell));
    const bool AlongX = (CellX + CellY) % 2 == 0;
    const float Across = AlongX ? FY : FX, Along = AlongX ? FX : FY;
    const int SlatIndex = static_cast<int>(std::floor(Across / Slat));
    const float Tone = HashUnit(static_cast<std::uint32_t>(CellX * 31 + CellY),
                                static_cast<std::uint32_t>(SlatIndex), 73);
    TRgb C = Wood(Along, Across + Tone * 9.0f, Mix(Rgb(196, 142, 84), Rgb(176, 120, 66), Tone),
                    Mix(Rgb(140, 92, 48), Rgb(124, 80, 40), Tone), 74);
    const float InSlat = Fraction(Across / Slat), InCell = Fraction(Along / Cell);
    if (InSlat < 0.08f || InSlat > 0.92f || InCell < 0.02f || InCell > 0.98f)
        C = Scale(C, 0.62f);
    return C;
}

// ---- The floor tiles: a chequer of pale and dark marble with grout. On the upper floor one picture
// spans about 18 units along u and 60 along v, so the picture is four tiles across and sixteen up,
// which come out nearly square there; it repeats seamlessly however often a surface repeats it.

constexpr int TilesAcross = 4, TilesUp = 16;
const TRgb PaleMarble = Rgb(234, 230, 222), PaleVein = Rgb(150, 150, 158);
const TRgb DarkMarble = Rgb(56, 62, 70), DarkVein = Rgb(146, 152, 158);
const TRgb Grout = Rgb(170, 162, 148);

TRgb TileColour(float U, float V)
{
    const float TX = U * TilesAcross, TY = V * TilesUp;
    const int IX = static_cast<int>(std::floor(TX)) % TilesAcross, IY = static_cast<int>(std::floor(TY)) % TilesUp;
    const float FX = Fraction(TX), FY = Fraction(TY);
    const float Edge = std::min({FX, 1.0f - FX, FY, 1.0f - FY});
    if (Edge < 0.045f)
        return Grout;
    const bool Pale = (IX + IY) % 2 == 0;
    const auto Tile = static_cast<std::uint32_t>(IY * TilesAcross + IX);
    const float Angle = HashUnit(Tile, 1, 81) * Pi;
    const float Along = FX * std::cos(Angle) + FY * std::sin(Angle);
    constexpr int Period = 1 << 12;
    const float Warp = Fractal(FX * 3.0f + static_cast<float>(IX) * 5.0f, FY * 3.0f + static_cast<float>(IY) * 5.0f,
                               Period, Period, 3, 82);
    const float Vein = 1.0f - SmoothStep(0.0f, 0.14f, std::fabs(std::sin((Along * 2.5f + Warp * 2.2f) * Pi)));
    TRgb C = Pale ? Mix(PaleMarble, PaleVein, Vein * 0.8f) : Mix(DarkMarble, DarkVein, Vein * 0.7f);
    // A slightly eased edge on every tile.
    return Scale(C, 1.0f - 0.14f * (1.0f - SmoothStep(0.045f, 0.11f, Edge)));
}

// ---- Brushed steel in two panels a picture, seams with bolts along them; it tiles both ways.

TRgb MetalColour(float U, float V)
{
    const float PX = U * MetalImageSize, PY = V * MetalImageSize;
    constexpr float PanelHeight = MetalImageSize / 2.0f, BoltPitch = 16.0f;
    const float Brushed = Fractal(U * 4.0f, V * 128.0f, 4, 128, 4, 91);
    const float Sheen = 0.5f + 0.5f * std::sin((U + V * 0.5f) * 2.0f * Pi);
    TRgb C = Scale(Rgb(170, 175, 182), 0.86f + 0.2f * Brushed + 0.06f * Sheen);
    const float FromSeam = std::fmod(PY, PanelHeight);  // 0 at a seam, rising into the panel above it
    if (FromSeam < 1.0f)
        return Rgb(78, 80, 86);
    if (FromSeam < 2.0f)
        return Scale(C, 1.18f);
    if (FromSeam > PanelHeight - 1.0f)
        return Scale(C, 0.72f);
    for (float BoltRow : {5.0f, PanelHeight - 5.0f}) {
        const float DX = std::fmod(PX, BoltPitch) - BoltPitch / 2, DY = FromSeam - BoltRow;
        const float R2 = DX * DX + DY * DY;
        if (R2 < 2.2f * 2.2f) {
            const float Light = Clamp01(0.6f + 0.35f * (-DX + DY) / 2.2f);
            return R2 > 1.7f * 1.7f ? Rgb(70, 72, 78) : Mix(Rgb(96, 100, 108), Rgb(236, 240, 246), Light);
        }
    }
    return C;
}

// ---- A tartan cloth, woven as a 2/2 twill, two setts across the picture.

TRgbImage TartanImage()
{
    struct TStripe {
        TRgb Colour;
        int Width;
    };
    const TStripe HalfSett[] = {{Rgb(176, 30, 36), 10}, {Rgb(24, 22, 26), 2}, {Rgb(176, 30, 36), 2},
                                {Rgb(26, 36, 92), 8},   {Rgb(24, 92, 56), 8}, {Rgb(232, 196, 60), 2}};
    std::vector<TRgb> Sett;
    for (const TStripe& S : HalfSett)
        Sett.insert(Sett.end(), static_cast<std::size_t>(S.Width), S.Colour);
    for (int I = static_cast<int>(Sett.size()) - 1; I >= 0 && Sett.size() < 64; --I)
        Sett.push_back(Sett[static_cast<std::size_t>(I)]);
    TRgbImage Image(SkinImageSize, SkinImageSize);
    for (int Y = 0; Y < SkinImageSize; ++Y)
        for (int X = 0; X < SkinImageSize; ++X) {
            const bool WarpOnTop = (X + Y) % 4 < 2;
            const TRgb Thread = WarpOnTop ? Sett[static_cast<std::size_t>(X) % Sett.size()]
                                            : Sett[static_cast<std::size_t>(Y) % Sett.size()];
            const float Weave = HashUnit(static_cast<std::uint32_t>(X), static_cast<std::uint32_t>(Y), 101);
            Image.At(X, Y) = Scale(Thread, 0.9f + 0.12f * Weave);
        }
    return Image;
}

}  // namespace

TRgbImage DrawPanelledDoor()
{
    return Render(DoorImageSize, DoorImageSize, Antialias, DoorColour);
}

TRgbImage DrawStoneStep()
{
    return Render(StepImageWidth, StepImageHeight, Antialias, StoneStepColour);
}

TRgbImage DrawWoodenStep()
{
    return Render(StepImageWidth, StepImageHeight, Antialias, WoodenStepColour);
}

TPaletteImage DrawWallCovering()
{
    return DrawWall(WallColours);
}

TPaletteImage DrawWallCoveringVariant()
{
    return DrawWall(WallVariantColours);
}

TRgbImage DrawParquetLanding()
{
    return Render(LandingImageSize, LandingImageSize, Antialias, ParquetColour);
}

TPaletteImage DrawFloorTiles()
{
    const TRgbImage Image = Render(FloorImageWidth, FloorImageHeight, Antialias, TileColour);
    constexpr int Steps = 32;
    return Quantise(Image, RampPalette({{PaleMarble, PaleVein},
                                        {DarkMarble, DarkVein},
                                        {PaleMarble, Grout},
                                        {DarkMarble, Grout},
                                        {Scale(PaleMarble, 0.8f), PaleMarble},
                                        {Scale(DarkMarble, 0.8f), DarkMarble},
                                        {Scale(PaleVein, 0.8f), PaleVein},
                                        {Scale(DarkVein, 0.8f), DarkVein}},
                                       Steps));
}

TRgbImage DrawBrushedMetal()
{
    return Render(MetalImageSize, MetalImageSize, Antialias, MetalColour);
}

TRgbImage DrawTartanSkin()
{
    return TartanImage();
}

TTexel FindSolidTexel(const TPaletteImage& Image, TRgb Wanted)
{
    const std::uint8_t Index = NearestEntry(Image.Palette, Wanted);
    for (int Y = 1; Y + 1 < Image.Height; ++Y)
        for (int X = 1; X + 1 < Image.Width; ++X)
            if (Image.At(X, Y) == Index && Image.At(X - 1, Y) == Index && Image.At(X + 1, Y) == Index &&
                Image.At(X, Y - 1) == Index && Image.At(X, Y + 1) == Index)
                return {(static_cast<float>(X) + 0.5f) / static_cast<float>(Image.Width),
                        (static_cast<float>(Y) + 0.5f) / static_cast<float>(Image.Height)};
    throw std::runtime_error("no solid patch of the wanted colour in the picture");
}

TRgb WallMotifColor()
{
    return WallColours.Motif;
}

TRgb WallMotifCentreColor()
{
    return WallColours.MotifCentre;
}

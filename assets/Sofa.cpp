#include "assets/Models.h"

#include <algorithm>
#include <cmath>

#include "assets/Pictures.h"

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float FloorZ = -0.8f;
constexpr float CushionPatternPerMetre = 0.7f;  // about one flower of the covering per 18 cm

enum class TCovering { Frame, Cushion };

// A convex part collects its polygons and turns each to face away from the part's centre.
struct TPart {
    TCovering Covering;
    TVector3f Centre;
    std::vector<TVector3f> Points;
    std::vector<std::vector<int>> Polygons;
};

TVector3f PolygonNormal(const TPart& Part, const std::vector<int>& Polygon)
{
    TVector3f Sum;
    for (std::size_t I = 0; I < Polygon.size(); ++I) {
        const TVector3f A = Part.Points[Polygon[I]], B = Part.Points[Polygon[(I + 1) % Polygon.size()]];
        Sum = Sum + Cross(A, B);
    }
    return Sum;
}

void AddOutwardPolygon(TPart& Part, std::vector<int> Polygon)
{
    TVector3f Centroid;
    for (int I : Polygon)
        Centroid = Centroid + Part.Points[I];
    Centroid = Centroid * (1.0f / static_cast<float>(Polygon.size()));
    if (Dot(PolygonNormal(Part, Polygon), Centroid - Part.Centre) < 0)
        std::reverse(Polygon.begin(), Polygon.end());
    Part.Polygons.push_back(std::move(Polygon));
}

// A box with chamfered edges and corners, centred on Centre, tilted back by Tilt degrees about x.
TPart ChamferedBox(TCovering Covering, TVector3f Centre, TVector3f Half, float Chamfer, float Tilt = 0.0f)
{
    TPart Part{Covering, Centre, {}, {}};
    const float C = std::cos(Tilt * Pi / 180), S = std::sin(Tilt * Pi / 180);
    const auto Place = [&](TVector3f P) { return Centre + TVector3f{P.X, P.Y * C - P.Z * S, P.Y * S + P.Z * C}; };
    // Three points at each corner, one on each of the faces that meet there.
    const auto Index = [](int Corner, int Axis) { return Corner * 3 + Axis; };
    for (int Corner = 0; Corner < 8; ++Corner) {
        const float SX = Corner & 1 ? 1.0f : -1.0f, SY = Corner & 2 ? 1.0f : -1.0f, SZ = Corner & 4 ? 1.0f : -1.0f;
        Part.Points.push_back(Place({SX * Half.X, SY * (Half.Y - Chamfer), SZ * (Half.Z - Chamfer)}));
        Part.Points.push_back(Place({SX * (Half.X - Chamfer), SY * Half.Y, SZ * (Half.Z - Chamfer)}));
        Part.Points.push_back(Place({SX * (Half.X - Chamfer), SY * (Half.Y - Chamfer), SZ * Half.Z}));
    }
    for (int Axis = 0; Axis < 3; ++Axis) {
        const int A = 1 << ((Axis + 1) % 3), B = 1 << ((Axis + 2) % 3), Side = 1 << Axis;
        for (int Sign = 0; Sign < 2; ++Sign) {
            const int Base = Sign ? Side : 0;
            // The face across this axis.
            AddOutwardPolygon(Part, {Index(Base, Axis), Index(Base | A, Axis), Index(Base | A | B, Axis),
                                     Index(Base | B, Axis)});
        }
        // The four chamfers along this axis, each between the faces across the other two axes.
        for (int Corner = 0; Corner < 8; ++Corner) {
            if (Corner & Side)
                continue;
            const int AxisA = (Axis + 1) % 3, AxisB = (Axis + 2) % 3;
            AddOutwardPolygon(Part, {Index(Corner, AxisA), Index(Corner | Side, AxisA), Index(Corner | Side, AxisB),
                                     Index(Corner, AxisB)});
        }
    }
    for (int Corner = 0; Corner < 8; ++Corner)
        AddOutwardPolygon(Part, {Index(Corner, 0), Index(Corner, 1), Index(Corner, 2)});
    return Part;
}

// A closed cylinder along y: the rolled top of an arm.
TPart Roll(TVector3f Centre, float Radius, float HalfLength, int Segments)
{
    TPart Part{TCovering::Frame, Centre, {}, {}};
    for (int End = 0; End < 2; ++End)
        for (int I = 0; I < Segments; ++I) {
            const float A = 2 * Pi * static_cast<float>(I) / static_cast<float>(Segments);
            Part.Points.push_back(Centre + TVector3f{Radius * std::cos(A), End ? HalfLength : -HalfLength, Radius * std::sin(A)});
        }
    std::vector<int> Near, Far;
    for (int I = 0; I < Segments; ++I) {
        const int Next = (I + 1) % Segments;
        AddOutwardPolygon(Part, {I, Next, Segments + Next, Segments + I});
        Near.push_back(I);
        Far.push_back(Segments + I);
    }
    AddOutwardPolygon(Part, Near);
    AddOutwardPolygon(Part, Far);
    return Part;
}

std::vector<TPart> SofaParts()
{
    std::vector<TPart> Parts;
    const float FootTop = FloorZ + 0.1f;
    for (float X : {-0.9f, 0.9f})
        for (float Y : {-0.36f, 0.36f})
            Parts.push_back(ChamferedBox(TCovering::Frame, {X, Y, FloorZ + 0.05f}, {0.04f, 0.04f, 0.05f}, 0.01f));
    // Base under the seat, the back and the two arms with rolled tops; the arms reach x = +-1.
    Parts.push_back(ChamferedBox(TCovering::Frame, {0, -0.01f, FootTop + 0.12f}, {0.86f, 0.43f, 0.12f}, 0.02f));
    Parts.push_back(ChamferedBox(TCovering::Frame, {0, 0.365f, FootTop + 0.375f}, {0.86f, 0.085f, 0.375f}, 0.03f));
    for (float Side : {-1.0f, 1.0f}) {
        Parts.push_back(ChamferedBox(TCovering::Frame, {Side * 0.92f, -0.015f, FootTop + 0.235f},
                                     {0.08f, 0.435f, 0.235f}, 0.02f));
        Parts.push_back(Roll({Side * 0.915f, -0.015f, FootTop + 0.47f}, 0.085f, 0.445f, 12));
    }
    // Three seat cushions and three back cushions leaning on the back.
    for (int I = -1; I <= 1; ++I) {
        const float X = static_cast<float>(I) * 0.56f;
        Parts.push_back(ChamferedBox(TCovering::Cushion, {X, -0.08f, FootTop + 0.31f}, {0.275f, 0.35f, 0.07f}, 0.045f));
        Parts.push_back(
            ChamferedBox(TCovering::Cushion, {X, 0.2f, FootTop + 0.55f}, {0.27f, 0.085f, 0.19f}, 0.05f, -12.0f));
    }
    return Parts;
}

// Texture coordinates of a corner on a cushion: the covering's pattern projected along the face's main axis.
TVector3f CushionTexture(TVector3f P, TVector3f Normal)
{
    const float AX = std::fabs(Normal.X), AY = std::fabs(Normal.Y), AZ = std::fabs(Normal.Z);
    const float U = AX >= AY && AX >= AZ ? P.Y : P.X;
    const float V = AZ >= AX && AZ >= AY ? P.Y : P.Z;
    return {U * CushionPatternPerMetre, V * CushionPatternPerMetre, 0};
}

// The program draws t = 1 - v, so v = 1 - t addresses the texel.
TVector3f TexVertexOf(TTexel Texel)
{
    return {Texel.U, 1.0f - Texel.V, 0};
}

}  // namespace

TGmsModel BuildSofa(const TPaletteImage& WallCovering)
{
    TGmsModel Model;
    TGmsFrame Frame;
    const auto Lit = static_cast<int>(Model.TexVertices.size());
    Model.TexVertices.push_back(TexVertexOf(FindSolidTexel(WallCovering, WallMotifColor())));
    const int Shaded = Lit + 1;
    Model.TexVertices.push_back(TexVertexOf(FindSolidTexel(WallCovering, WallMotifCentreColor())));
    for (const TPart& Part : SofaParts()) {
        const auto First = static_cast<int>(Frame.Vertices.size());
        Frame.Vertices.insert(Frame.Vertices.end(), Part.Points.begin(), Part.Points.end());
        for (const std::vector<int>& Polygon : Part.Polygons) {
            const TVector3f Normal = Normalised(PolygonNormal(Part, Polygon));
            for (std::size_t I = 1; I + 1 < Polygon.size(); ++I) {
                const int Corners[3] = {Polygon[0], Polygon[I], Polygon[I + 1]};
                Frame.Faces.push_back({First + Corners[0], First + Corners[1], First + Corners[2]});
                if (Part.Covering == TCovering::Frame) {
                    // Upward faces take the lighter print colour, the rest the darker.
                    const int Colour = Normal.Z > 0.5f ? Lit : Shaded;
                    Model.TexFaces.push_back({Colour, Colour, Colour});
                    continue;
                }
                const auto Base = static_cast<int>(Model.TexVertices.size());
                for (int Corner : Corners)
                    Model.TexVertices.push_back(CushionTexture(Part.Points[Corner], Normal));
                Model.TexFaces.push_back({Base, Base + 1, Base + 2});
            }
        }
    }
    ScaleLargestCoordinateToOne(Frame);
    ComputeNormals(Frame);
    Model.Frames.push_back(std::move(Frame));
    Model.TexturePresent = true;
    return Model;
}

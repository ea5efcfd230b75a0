#include "assets/Models.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr int RingSegments = 48;  // around the ring
constexpr int TubeSegments = 12;  // around the cross-section
constexpr float RingRadius = 0.78f;
constexpr float TubeLong = 0.2f, TubeShort = 0.12f;  // half axes of the elliptic cross-section
constexpr int TwistsAroundRing = 2;                   // whole turns of the cross-section along the ring
constexpr int SkinRepeatsAroundRing = 4;

// The corners of the two triangles of each quad, as (ring, tube) steps from the quad's first corner.
constexpr int QuadTriangles[2][3][2] = {{{0, 0}, {1, 0}, {1, 1}}, {{0, 0}, {1, 1}, {0, 1}}};

int VertexIndex(int Ring, int Tube)
{
    return (Ring % RingSegments) * TubeSegments + Tube % TubeSegments;
}

int TexVertexIndex(int Ring, int Tube)
{
    return Ring * (TubeSegments + 1) + Tube;
}

// Faces in ring order; Reversed swaps the last two corners of each, and the texture faces follow it.
template <class TIndex>
std::vector<TFace> QuadFaces(bool Reversed, TIndex Index)
{
    std::vector<TFace> Faces;
    for (int Ring = 0; Ring < RingSegments; ++Ring)
        for (int Tube = 0; Tube < TubeSegments; ++Tube)
            for (const auto& Triangle : QuadTriangles) {
                int F[3];
                for (int K = 0; K < 3; ++K)
                    F[K] = Index(Ring + Triangle[K][0], Tube + Triangle[K][1]);
                if (Reversed)
                    std::swap(F[1], F[2]);
                Faces.push_back({F[0], F[1], F[2]});
            }
    return Faces;
}

// The cross-section is turned along the ring and, from frame to frame, rolled on.
std::vector<TVector3f> TorusVertices(int FrameNumber, std::vector<TVector3f>& TubeCentres)
{
    std::vector<TVector3f> Vertices;
    const float Roll = 2 * Pi * static_cast<float>(FrameNumber) / TorusFrames;
    for (int Ring = 0; Ring < RingSegments; ++Ring) {
        const float Theta = 2 * Pi * static_cast<float>(Ring) / RingSegments;
        const float Turn = TwistsAroundRing * Theta + Roll;
        for (int Tube = 0; Tube < TubeSegments; ++Tube) {
            const float Psi = 2 * Pi * static_cast<float>(Tube) / TubeSegments;
            const float P = TubeLong * std::cos(Psi), Q = TubeShort * std::sin(Psi);
            const float Outward = P * std::cos(Turn) - Q * std::sin(Turn);
            const float Up = P * std::sin(Turn) + Q * std::cos(Turn);
            Vertices.push_back({(RingRadius + Outward) * std::cos(Theta), (RingRadius + Outward) * std::sin(Theta), Up});
            TubeCentres.push_back({RingRadius * std::cos(Theta), RingRadius * std::sin(Theta), 0});
        }
    }
    return Vertices;
}

// True when every face, wound as QuadFaces(false) winds it, faces away from the middle of the tube.
bool WoundOutward(const std::vector<TVector3f>& Vertices, const std::vector<TVector3f>& TubeCentres)
{
    int Outward = 0;
    const std::vector<TFace> Faces = QuadFaces(false, VertexIndex);
    for (const TFace& F : Faces) {
        const TVector3f Normal = Cross(Vertices[F.B] - Vertices[F.A], Vertices[F.C] - Vertices[F.A]);
        Outward += Dot(Normal, Vertices[F.A] - TubeCentres[F.A]) > 0 ? 1 : 0;
    }
    if (Outward != 0 && Outward != static_cast<int>(Faces.size()))
        throw std::runtime_error("the torus faces are not wound alike");
    return Outward != 0;
}

}  // namespace

TGmsModel BuildTwistingTorus()
{
    TGmsModel Model;
    bool Reversed = false;
    for (int FrameNumber = 0; FrameNumber < TorusFrames; ++FrameNumber) {
        TGmsFrame Frame;
        std::vector<TVector3f> TubeCentres;
        Frame.Vertices = TorusVertices(FrameNumber, TubeCentres);
        const bool FrameReversed = !WoundOutward(Frame.Vertices, TubeCentres);
        if (FrameNumber > 0 && FrameReversed != Reversed)
            throw std::runtime_error("the torus frames are not wound alike");
        Reversed = FrameReversed;
        Frame.Faces = QuadFaces(Reversed, VertexIndex);
        ScaleLargestCoordinateToOne(Frame);
        ComputeNormals(Frame);
        Model.Frames.push_back(std::move(Frame));
    }
    // The skin runs around the ring and once around the tube; the seams get their own texture vertices.
    for (int Ring = 0; Ring <= RingSegments; ++Ring)
        for (int Tube = 0; Tube <= TubeSegments; ++Tube)
            Model.TexVertices.push_back({static_cast<float>(SkinRepeatsAroundRing * Ring) / RingSegments,
                                         static_cast<float>(Tube) / TubeSegments, 0});
    Model.TexFaces = QuadFaces(Reversed, TexVertexIndex);
    Model.TexturePresent = true;
    return Model;
}

/*
 * Builds smooth noise in layers: Fractal sums ValueNoise octaves, each blending four lattice
 * corners that HashUnit draws from Hash. No state is kept, so equal arguments give equal results.
 */
#include "assets/Noise.h"

#include <cmath>

std::uint32_t Hash(std::uint32_t A, std::uint32_t B, std::uint32_t Seed)
{
    std::uint32_t H = Seed * 0x9E3779B9u ^ A * 0x85EBCA6Bu ^ B * 0xC2B2AE35u;
    H ^= H >> 16;
    H *= 0x7FEB352Du;
    H ^= H >> 15;
    H *= 0x846CA68Bu;
    H ^= H >> 16;
    return H;
}

float HashUnit(std::uint32_t A, std::uint32_t B, std::uint32_t Seed)
{
    // The 24 bits left fit a float exactly, so the result stays below 1.
    return static_cast<float>(Hash(A, B, Seed) >> 8) / static_cast<float>(1u << 24);
}

namespace {

int Wrap(int I, int Period)
{
    // % keeps the sign: with Period 4, I = -1 gives R = -1, returned as 3.
    const int R = I % Period;
    return R < 0 ? R + Period : R;
}

float Smooth(float T)
{
    // The slope is zero at 0 and 1, so neighbouring cells join without a crease.
    return T * T * (3.0f - 2.0f * T);
}

}  // namespace

float ValueNoise(float X, float Y, int PeriodX, int PeriodY, std::uint32_t Seed)
{
    const float FX = std::floor(X);
    const float FY = std::floor(Y);
    const int X0 = static_cast<int>(FX);
    const int Y0 = static_cast<int>(FY);
    const auto Corner = [&](int DX, int DY) {
        return HashUnit(static_cast<std::uint32_t>(Wrap(X0 + DX, PeriodX)),
                        static_cast<std::uint32_t>(Wrap(Y0 + DY, PeriodY)), Seed);
    };
    const float TX = Smooth(X - FX);
    const float TY = Smooth(Y - FY);
    const float Bottom = Corner(0, 0) + (Corner(1, 0) - Corner(0, 0)) * TX;
    const float Top = Corner(0, 1) + (Corner(1, 1) - Corner(0, 1)) * TX;
    return Bottom + (Top - Bottom) * TY;
}

float Fractal(float X, float Y, int PeriodX, int PeriodY, int Octaves, std::uint32_t Seed)
{
    float Sum = 0.0f;
    float Weight = 1.0f;
    float Total = 0.0f;
    for (int Octave = 0; Octave < Octaves; ++Octave) {
        Sum += ValueNoise(X, Y, PeriodX, PeriodY, Seed + static_cast<std::uint32_t>(Octave) * 7919u) * Weight;
        Total += Weight;
        X *= 2.0f;
        Y *= 2.0f;
        // Periods double with the coordinates, so every octave repeats over the same original
        // extent.
        PeriodX *= 2;
        PeriodY *= 2;
        Weight *= 0.5f;
    }
    // Three octaves give Total = 1.75; Octaves must be at least 1, or this is 0/0.
    return Sum / Total;
}

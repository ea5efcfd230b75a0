// Deterministic noise for the pictures: a fixed integer hash, so every build draws the same bytes.
// Value noise repeats after a whole number of lattice cells, so a picture made of it tiles without seams.
#pragma once

#include <cstdint>

std::uint32_t Hash(std::uint32_t A, std::uint32_t B, std::uint32_t Seed);
// 0..1 from the hash of a lattice point.
float HashUnit(std::uint32_t A, std::uint32_t B, std::uint32_t Seed);

// Smooth noise in 0..1 with one lattice cell per unit of X and Y, repeating every PeriodX by PeriodY cells.
float ValueNoise(float X, float Y, int PeriodX, int PeriodY, std::uint32_t Seed);
// Octaves of ValueNoise, each twice as fine and half as strong as the one before, in 0..1.
float Fractal(float X, float Y, int PeriodX, int PeriodY, int Octaves, std::uint32_t Seed);

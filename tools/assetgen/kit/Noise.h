// Seeded randomness and tileable value noise. Everything is a pure function of
// its seed, so each run of the generator draws the same pictures and sounds.
#pragma once

#include <cstdint>

namespace kit {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : mState(seed) {}
    std::uint64_t next();
    float uniform();                       // 0 <= u < 1
    float range(float low, float high);
    int below(int n);                      // 0 .. n-1

private:
    std::uint64_t mState;
};

std::uint32_t hash(int x, int y, std::uint32_t seed);
// Noise on a lattice of `period` cells that repeats every period cells, so a
// picture whose size is a whole number of periods joins at its edges. 0..1.
float valueNoise(float x, float y, int period, std::uint32_t seed);
// Octaves of valueNoise; the period doubles with the frequency, so the sum still
// repeats every `period` cells of the first octave.
float fractalNoise(float x, float y, int period, int octaves, std::uint32_t seed);

}  // namespace kit

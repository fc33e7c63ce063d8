/*
 * Produces repeatable random streams and noise from integer arithmetic. Rng advances a 64-bit
 * state and scrambles it, so results depend on the order of the draws; the noise hashes lattice
 * coordinates instead and can be asked for any point in any order.
 */
#include "kit/Noise.h"

#include <cmath>

namespace kit {

std::uint64_t Rng::next() {
    std::uint64_t z = (mState += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly, so the result cannot round up to 1.
float Rng::uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

float Rng::range(float low, float high) { return low + (high - low) * uniform(); }

// n must be positive, since it is the divisor.
int Rng::below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

std::uint32_t hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x27d4eb2du;
    h ^= static_cast<std::uint32_t>(x) * 0x85ebca6bu;
    h = (h ^ (h >> 15)) * 0xc2b2ae35u;
    h ^= static_cast<std::uint32_t>(y) * 0x165667b1u;
    h = (h ^ (h >> 13)) * 0x27d4eb2du;
    return h ^ (h >> 16);
}

static int wrap(int v, int period) {
    int m = v % period;
    // In C++ the remainder of a negative number is not positive: -1 with period 4 must become 3.
    return m < 0 ? m + period : m;
}

static float lattice(int x, int y, int period, std::uint32_t seed) {
    return (hash(wrap(x, period), wrap(y, period), seed) & 0xffffff) / 16777215.0f;
}

float valueNoise(float x, float y, int period, std::uint32_t seed) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = lattice(ix, iy, period, seed), b = lattice(ix + 1, iy, period, seed);
    float c = lattice(ix, iy + 1, period, seed), d = lattice(ix + 1, iy + 1, period, seed);
    float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

float fractalNoise(float x, float y, int period, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave has its own seed, so the layers do not repeat one pattern at different
        // scales.
        sum += valueNoise(x, y, period, seed + static_cast<std::uint32_t>(o) * 101u) * weight;
        total += weight;
        x *= 2;
        y *= 2;
        period *= 2;
        weight *= 0.5f;
    }
    // Dividing by the summed weights keeps the result in 0..1; octaves must be at least 1.
    return sum / total;
}

}  // namespace kit

/*
 * Turns words into one distance function. The letters' strokes are looked up, scaled and placed as
 * line segments, and the returned shape measures the distance to the nearest one. letteringBounds
 * uses the same width and height as the placement, so a change to the layout must keep both in
 * step.
 */
#include "kit/Lettering.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

namespace kit {

namespace {

using Stroke = std::vector<Vec2>;

// Letters are 4 steps wide, so the gap is 2.
constexpr float kAdvance = 6.0f;  // a letter and the gap after it, in grid steps
constexpr float kHeight = 6.0f;

const std::map<char, std::vector<Stroke>>& alphabet() {
    static const std::map<char, std::vector<Stroke>> letters = {
        {'A', {{{0, 6}, {2, 0}, {4, 6}}, {{0.7f, 4}, {3.3f, 4}}}},
        {'C', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}}},
        {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
        {'G', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.5f}, {2.3f, 3.5f}}}},
        {'I', {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}}},
        {'K', {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5f}}, {{1.3f, 2.7f}, {4, 6}}}},
        {'M', {{{0, 6}, {0, 0}, {2, 3.5f}, {4, 0}, {4, 6}}}},
        {'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
        {'O', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
        {'R', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{2, 3}, {4, 6}}}},
        {'V', {{{0, 0}, {2, 6}, {4, 0}}}},
        {'Y', {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}},
    };
    return letters;
}

struct Segment {
    Vec2 a, b;
};

// The width of the words in grid steps, without the gap after the last letter.
float gridWidth(const std::string& words) {
    // Three letters take 3 * 6 - 2 = 16 steps. Dropping the last gap keeps the words truly
    // centred.
    return words.empty() ? 0.0f : kAdvance * static_cast<float>(words.size()) - 2.0f;
}

std::vector<Segment> segments(const std::string& words, Vec2 centre, float unit) {
    const Vec2 origin = centre - Vec2{gridWidth(words) * unit / 2, kHeight * unit / 2};
    std::vector<Segment> out;
    for (size_t i = 0; i < words.size(); ++i) {
        const auto letter = alphabet().find(words[i]);
        // The corner is computed from the index i, so a skipped character still takes up its full
        // advance. Lower-case letters are not in the table and are skipped too.
        if (letter == alphabet().end()) continue;
        const Vec2 corner = origin + Vec2{kAdvance * unit * static_cast<float>(i), 0};
        for (const Stroke& stroke : letter->second)
            for (size_t k = 1; k < stroke.size(); ++k)
                out.push_back({corner + stroke[k - 1] * unit, corner + stroke[k] * unit});
    }
    return out;
}

}  // namespace

Sdf lettering(const std::string& words, Vec2 centre, float unit, float stroke) {
    const std::vector<Segment> lines = segments(words, centre, unit);
    // Captures the segments by value, because the returned function outlives this call.
    return [=](Vec2 p) {
        // With no segments this stays at the largest float, so every point counts as far outside.
        float nearest = std::numeric_limits<float>::max();
        for (const Segment& s : lines) {
            const Vec2 pa = p - s.a, ba = s.b - s.a;
            const float len2 = dot(ba, ba);
            // The clamp keeps the nearest point on the segment, which rounds the ends. A segment
            // of zero length is treated as a point to avoid dividing by zero.
            const float h = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
            nearest = std::min(nearest, length(pa - ba * h));
        }
        return nearest - stroke;
    };
}

Box letteringBounds(const std::string& words, Vec2 centre, float unit, float stroke) {
    const float halfW = gridWidth(words) * unit / 2 + stroke, halfH = kHeight * unit / 2 + stroke;
    return {centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + halfH};
}

}  // namespace kit

// Small 2-D vector maths for the signed-distance shapes.
#pragma once

#include <cmath>

namespace kit {

struct Vec2 {
    float x = 0, y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec2 a) { return std::sqrt(dot(a, a)); }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

constexpr float kPi = 3.14159265f;

inline float radians(float degrees) { return degrees * kPi / 180.0f; }

// Rotates around the origin; positive angles turn clockwise on screen (y down).
inline Vec2 rotate(Vec2 p, float degrees) {
    float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

inline Vec2 rotateAround(Vec2 p, Vec2 pivot, float degrees) {
    return pivot + rotate(p - pivot, degrees);
}

// Direction of an angle with 0 pointing up and positive angles clockwise.
inline Vec2 heading(float degrees) {
    return {std::sin(radians(degrees)), -std::cos(radians(degrees))};
}

}  // namespace kit

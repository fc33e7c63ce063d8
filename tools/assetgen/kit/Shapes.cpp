/*
 * Builds shapes and colour fills as functions of a point, then rasterises them pixel by pixel.
 * Shapes return signed distances, so combining, turning or growing them is arithmetic on those
 * distances, and each combinator holds its own copies of the shapes it wraps. The painters sample
 * at pixel centres and turn distance into opacity, which smooths edges without supersampling. Pen
 * maps canvas points back into figure coordinates and passes the wrapped functions to the free
 * painters.
 */
#include "kit/Shapes.h"

#include <algorithm>
#include <cmath>

namespace kit {

Sdf circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return length(p - centre) - radius; };
}

Sdf ellipse(Vec2 centre, float rx, float ry) {
    return [=](Vec2 p) {
        Vec2 q = {(p.x - centre.x) / rx, (p.y - centre.y) / ry};
        float k = length(q);
        // The gradient below divides by k, so the centre gets its own answer: the distance to the
        // nearest edge.
        if (k < 1e-6f) return -std::min(rx, ry);
        // First-order distance estimate: exact on the axes, close elsewhere.
        Vec2 grad = {q.x / (rx * k), q.y / (ry * k)};
        // Dividing by the gradient turns the scaled excess into pixels: with rx 10, a point 12 to
        // the right of the centre has k 1.2 and gradient 0.1, giving 2.
        return (k - 1.0f) / std::max(1e-6f, length(grad));
    };
}

Sdf roundedBox(Vec2 centre, Vec2 half, float cornerRadius) {
    return [=](Vec2 p) {
        // Measures from a box shrunk by cornerRadius, which the final subtraction grows back with
        // round corners. With half 10 and radius 3, a point level with the centre on the right
        // edge has d.x 3, so the result is 3 - 3 = 0.
        Vec2 d = {std::fabs(p.x - centre.x) - half.x + cornerRadius,
                  std::fabs(p.y - centre.y) - half.y + cornerRadius};
        Vec2 outside = {std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
        return length(outside) + std::min(std::max(d.x, d.y), 0.0f) - cornerRadius;
    };
}

Sdf capsule(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) {
        Vec2 pa = p - a, ba = b - a;
        float len2 = dot(ba, ba);
        // h is the nearest place on the segment, 0 at a and 1 at b. Equal ends take 0, which
        // avoids 0 / 0 and leaves a circle.
        float h = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
        return length(pa - ba * h) - radius;
    };
}

Sdf ring(Vec2 centre, float radius, float halfThickness) {
    return [=](Vec2 p) { return std::fabs(length(p - centre) - radius) - halfThickness; };
}

Sdf polygon(std::vector<Vec2> points) {
    return [pts = std::move(points)](Vec2 p) {
        float best = 1e9f;
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is covered too. With no
        // points the loop is skipped and the distance is 1e9 everywhere.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            Vec2 e = pts[j] - pts[i], w = p - pts[i];
            float h = std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
            best = std::min(best, length(w - e * h));
            // Testing both ends with the same strict > counts a shared corner once, and it means
            // the two y values differ before the division below.
            bool crosses = (pts[i].y > p.y) != (pts[j].y > p.y);
            if (crosses && p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside ? -best : best;
    };
}

Sdf unite(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}

Sdf subtract(Sdf a, Sdf b) {
    // Negating b swaps its inside and outside, so the maximum is negative only inside a and
    // outside b.
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}

Sdf intersect(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Sdf rotated(Sdf shape, Vec2 pivot, float degrees) {
    // Turning the sample point backwards makes the shape itself appear turned forwards.
    return [=](Vec2 p) { return shape(rotateAround(p, pivot, -degrees)); };
}

Sdf offset(Sdf shape, float grow) {
    return [=](Vec2 p) { return shape(p) - grow; };
}

Fill solid(Rgba c) {
    return [=](Vec2) { return c; };
}

Fill dome(Vec2 centre, float rx, float ry, Rgba base, float strength) {
    return [=](Vec2 p) {
        Vec2 n = {(p.x - centre.x) / rx, (p.y - centre.y) / ry};
        // Capped at 1 so that points beyond the rim, such as edge pixels, never take the root of a
        // negative number.
        float r2 = std::min(1.0f, dot(n, n));
        float z = std::sqrt(1.0f - r2);
        // Light from the upper left, slightly in front.
        float light = -0.45f * n.x - 0.55f * n.y + 0.7f * z;
        float amount = (light - 0.55f) * strength * 1.6f;
        return shade(base, std::clamp(amount, -0.85f, 0.6f));
    };
}

Fill linear(Vec2 from, Vec2 to, Rgba c0, Rgba c1) {
    return [=](Vec2 p) {
        Vec2 d = to - from;
        float t = clamp01(dot(p - from, d) / dot(d, d));
        return mix(c0, c1, t);
    };
}

Fill radial(Vec2 centre, float radius, Rgba inner, Rgba outer) {
    return [=](Vec2 p) { return mix(inner, outer, clamp01(length(p - centre) / radius)); };
}

static Box wholeCanvas(const Canvas& canvas) {
    return {0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height())};
}

// Spreads the edge over one pixel: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
static float coverage(float distance) { return clamp01(0.5f - distance); }

void paint(Canvas& canvas, const Sdf& shape, const Fill& fill, Outline outline, Box bounds) {
    int x0 = std::max(0, static_cast<int>(std::floor(bounds.left)));
    int y0 = std::max(0, static_cast<int>(std::floor(bounds.top)));
    int x1 = std::min(canvas.width(), static_cast<int>(std::ceil(bounds.right)));
    int y1 = std::min(canvas.height(), static_cast<int>(std::ceil(bounds.bottom)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vec2 p = {x + 0.5f, y + 0.5f};
            float d = shape(p);
            // Coverage is already zero from 0.5 outwards, so skipping here changes nothing and
            // saves calling the fill.
            if (d > 1.0f) continue;
            if (outline.width > 0) {
                // The outline colour goes over the whole shape first, then the fill over the shape
                // shrunk by the width, so the outline lies inside the edge. With width 2, distance
                // -1 shows outline only and -3 is covered by the fill.
                canvas.blend(x, y, outline.colour, coverage(d));
                canvas.blend(x, y, fill(p), coverage(d + outline.width));
            } else {
                canvas.blend(x, y, fill(p), coverage(d));
            }
        }
}

void paint(Canvas& canvas, const Sdf& shape, const Fill& fill, Outline outline) {
    paint(canvas, shape, fill, outline, wholeCanvas(canvas));
}

void clip(Canvas& canvas, const Sdf& shape) {
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            Rgba c = canvas.get(x, y);
            c.a *= coverage(shape({x + 0.5f, y + 0.5f}));
            canvas.set(x, y, c);
        }
}

void glow(Canvas& canvas, const Sdf& shape, Rgba colour, float radius, Box bounds) {
    int x0 = std::max(0, static_cast<int>(bounds.left));
    int y0 = std::max(0, static_cast<int>(bounds.top));
    int x1 = std::min(canvas.width(), static_cast<int>(std::ceil(bounds.right)));
    int y1 = std::min(canvas.height(), static_cast<int>(std::ceil(bounds.bottom)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Inside points count as distance 0, so the interior gets full strength as well as the
            // band outside.
            float d = std::max(0.0f, shape({x + 0.5f, y + 0.5f}));
            float t = clamp01(1.0f - d / radius);
            // Squaring softens the outer end: halfway through the radius the strength is 0.25.
            canvas.blend(x, y, colour, t * t);
        }
}

void glow(Canvas& canvas, const Sdf& shape, Rgba colour, float radius) {
    glow(canvas, shape, colour, radius, wholeCanvas(canvas));
}

void Pen::paint(const Sdf& shape, const Fill& fill, Outline outline) {
    // Distances come back in figure units; multiplying by the zoom makes them canvas pixels, which
    // keeps the edge one pixel soft and the outline width unscaled. Capturing by reference is
    // enough because painting finishes before this method returns.
    Sdf onCanvas = [&](Vec2 p) { return shape(toFigure(p)) * mZoom; };
    Fill fillOnCanvas = [&](Vec2 p) { return fill(toFigure(p)); };
    kit::paint(mCanvas, onCanvas, fillOnCanvas, outline);
}

void Pen::glow(const Sdf& shape, Rgba colour, float radius) {
    // Unlike an outline, the glow's radius is scaled, so it grows with the figure.
    kit::glow(mCanvas, [&](Vec2 p) { return shape(toFigure(p)) * mZoom; }, colour, radius * mZoom);
}

}  // namespace kit

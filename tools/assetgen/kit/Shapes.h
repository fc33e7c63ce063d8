// Signed-distance shapes (negative inside, in pixels) and the painter that fills
// them with anti-aliased edges and an optional dark outline.
#pragma once

#include <functional>
#include <vector>

#include "kit/Canvas.h"
#include "kit/Geometry.h"

namespace kit {

using Sdf = std::function<float(Vec2)>;
using Fill = std::function<Rgba(Vec2)>;

struct Box {
    float left, top, right, bottom;
};

Sdf circle(Vec2 centre, float radius);
Sdf ellipse(Vec2 centre, float rx, float ry);
Sdf roundedBox(Vec2 centre, Vec2 half, float cornerRadius);
Sdf capsule(Vec2 a, Vec2 b, float radius);
Sdf ring(Vec2 centre, float radius, float halfThickness);
Sdf polygon(std::vector<Vec2> points);
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
// The same shape turned by degrees around a pivot.
Sdf rotated(Sdf shape, Vec2 pivot, float degrees);
Sdf offset(Sdf shape, float grow);

Fill solid(Rgba c);
// Lights a round body as if it were a dome lit from the top left.
Fill dome(Vec2 centre, float rx, float ry, Rgba base, float strength = 0.55f);
Fill linear(Vec2 from, Vec2 to, Rgba c0, Rgba c1);
Fill radial(Vec2 centre, float radius, Rgba inner, Rgba outer);

struct Outline {
    Rgba colour;
    float width = 0;  // 0: no outline
};

void paint(Canvas& canvas, const Sdf& shape, const Fill& fill, Outline outline = {});
void paint(Canvas& canvas, const Sdf& shape, const Fill& fill, Outline outline, Box bounds);
// Keeps only what lies inside the shape (anti-aliased edge).
void clip(Canvas& canvas, const Sdf& shape);
// A soft blurred band around a shape's edge (glows, shadows).
void glow(Canvas& canvas, const Sdf& shape, Rgba colour, float radius, Box bounds);
void glow(Canvas& canvas, const Sdf& shape, Rgba colour, float radius);

// Paints shapes given in a figure's own coordinates, enlarged around a pivot, so
// a rig drawn once can fill its frame; outlines keep their pixel width.
class Pen {
public:
    Pen(Canvas& canvas, Vec2 pivot, float zoom) : mCanvas(canvas), mPivot(pivot), mZoom(zoom) {}
    void paint(const Sdf& shape, const Fill& fill, Outline outline = {});
    void glow(const Sdf& shape, Rgba colour, float radius);

private:
    Vec2 toFigure(Vec2 p) const { return mPivot + (p - mPivot) * (1.0f / mZoom); }
    Canvas& mCanvas;
    Vec2 mPivot;
    float mZoom;
};

}  // namespace kit

/*
 * Collects debug shapes and draws them until their time is up. The Draw calls with a class convert
 * map units to world pixels and build a shape; Add gives it the class's colour, settles its
 * lifetime and stores it. FrameStarted only counts the lifetimes down, and Draw alone removes
 * shapes, which is why even a shape shorter than one frame step is seen once.
 */
#include "Rendering/CPrimitivesDrawer.h"
#include "Rendering/MapUnits.h"

#include "CGame.h"
#include "Rendering/CDrawableManager.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <cmath>
#include <cstdio>

namespace {
}

CPrimitivesDrawer::CPrimitivesDrawer() : mDefaultClass(nullptr)
{
    fprintf(stderr, "CPrimitivesDrawer::CPrimitivesDrawer()\n");
    CDrawableManager::GetSingleton()->RegisterDrawable(this, kLayer);
    mListening.ListenToFrames(this);
    MakeClass("", sf::Color::Red);
    MakeClass("explosion", sf::Color::Blue);
    MakeClass("region", sf::Color::Green);
    MakeClass("region-hl", sf::Color::Red);
    MakeClass("red-line", sf::Color::Red);
    MakeClass("blue-line", sf::Color::Blue);
    // Set after the classes are made; the overloads without a class pass this pointer on, and Add
    // reads through it unchecked.
    mDefaultClass = GetClass("");
}

CPrimitivesDrawer::~CPrimitivesDrawer()
{
    fprintf(stderr, "CPrimitivesDrawer::~CPrimitivesDrawer()\n");
}

void CPrimitivesDrawer::MakeClass(const std::string& name, const sf::Color& color)
{
    GetClass(name)->mColor = color;
}

CPrimitiveClass* CPrimitivesDrawer::GetClass(const std::string& name)
{
    // The map creates an empty entry for a new name, filled just below. Classes are held by
    // pointer and never removed, so a returned pointer stays valid as long as the drawer lives.
    std::unique_ptr<CPrimitiveClass>& cls = mClasses[name];
    if (!cls)
        cls.reset(new CPrimitiveClass(name));
    return cls.get();
}

// Takes ownership of shape. The colour is copied, so a later change to the class affects only
// shapes added after it. A lifetime of -1 becomes the class's own, while 0 is kept and means a
// single draw.
void CPrimitivesDrawer::Add(const CPrimitiveClass* cls, sf::Shape* shape, float lifetime)
{
    // Outlines only, drawn inside the shape's edge so a rectangle keeps to its corners.
    shape->setFillColor(sf::Color::Transparent);
    shape->setOutlineColor(cls->mColor);
    shape->setOutlineThickness(-1.0f);
    mShapes.push_back(SShape{std::unique_ptr<sf::Shape>(shape), lifetime < 0.0f ? cls->mLifetime : lifetime});
}

void CPrimitivesDrawer::DrawCircle(const CPrimitiveClass* cls, const sf::Vector2<float>& centre, float radius,
                                   float lifetime)
{
    const float pixels = radius * kPixelsPerUnit;
    sf::CircleShape* circle = new sf::CircleShape(pixels);
    // Moves the origin from the corner of the circle's box to its middle, so the position is the
    // centre.
    circle->setOrigin(pixels, pixels);
    circle->setPosition(centre * kPixelsPerUnit);
    Add(cls, circle, lifetime);
}

void CPrimitivesDrawer::DrawRect(const CPrimitiveClass* cls, const sf::Vector2<float>& corner1,
                                 const sf::Vector2<float>& corner2, float lifetime)
{
    // The corners may come in any order: (5, 2) and (1, 7) give the top left (1, 2) and the size
    // (4, 5).
    const sf::Vector2f topLeft(std::fmin(corner1.x, corner2.x), std::fmin(corner1.y, corner2.y));
    const sf::Vector2f size(std::fabs(corner2.x - corner1.x), std::fabs(corner2.y - corner1.y));
    sf::RectangleShape* rect = new sf::RectangleShape(size * kPixelsPerUnit);
    rect->setPosition(topLeft * kPixelsPerUnit);
    Add(cls, rect, lifetime);
}

// A one-pixel line has no inside to leave empty: its body is the outline colour.
void CPrimitivesDrawer::DrawLine(const CPrimitiveClass* cls, const sf::Vector2<float>& from,
                                 const sf::Vector2<float>& to, float lifetime)
{
    const sf::Vector2f delta = (to - from) * kPixelsPerUnit;
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    sf::RectangleShape* line = new sf::RectangleShape(sf::Vector2f(length, 1.0f));
    // The bar turns about the middle of its short starting edge, which keeps it centred on the
    // line from start to end.
    line->setOrigin(0.0f, 0.5f);
    line->setPosition(from * kPixelsPerUnit);
    // The window library turns clockwise with y pointing down, so the angle needs no change of
    // sign: a line straight down has delta (0, n) and gets 90 degrees.
    line->setRotation(std::atan2(delta.y, delta.x) * 180.0f / 3.14159265f);
    Add(cls, line, lifetime);
    // Has to follow Add, which makes the fill transparent and sets an outline. The pointer is
    // still good, because the list owns the shape through a unique_ptr and moves only that
    // pointer.
    line->setOutlineThickness(0.0f);
    line->setFillColor(cls->mColor);
}

void CPrimitivesDrawer::DrawCircle(const sf::Vector2<float>& centre, float radius, float lifetime)
{
    DrawCircle(mDefaultClass, centre, radius, lifetime);
}

void CPrimitivesDrawer::DrawRect(const sf::Vector2<float>& corner1, const sf::Vector2<float>& corner2, float lifetime)
{
    DrawRect(mDefaultClass, corner1, corner2, lifetime);
}

void CPrimitivesDrawer::DrawLine(const sf::Vector2<float>& from, const sf::Vector2<float>& to, float lifetime)
{
    DrawLine(mDefaultClass, from, to, lifetime);
}

void CPrimitivesDrawer::FrameStarted(float step)
{
    for (SShape& shape : mShapes)
        shape.mLifetime -= step;
}

// Every shape is drawn at least once; a used-up one goes after its draw, its
// place taken by the last record, which is drawn next.
void CPrimitivesDrawer::Draw(sf::RenderWindow* window)
{
    if (!window)
        window = CGame::GetSingleton()->GetRenderWindow();
    size_t i = 0;
    while (i < mShapes.size()) {
        // Without any window the loop still runs, so used-up shapes are removed all the same.
        if (window)
            window->draw(*mShapes[i].mShape);
        if (mShapes[i].mLifetime <= 0.0f) {
            // With A used up in A, B, C, the record of C moves to A's place and i stays, so C is
            // drawn next and then B. The check avoids moving the last record onto itself.
            if (i + 1 < mShapes.size())
                mShapes[i] = std::move(mShapes.back());
            mShapes.pop_back();
        } else {
            ++i;
        }
    }
}

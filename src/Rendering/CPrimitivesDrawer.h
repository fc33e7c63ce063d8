// Short-lived outline shapes in the world: circles, rectangles and lines in map
// units, each drawn until its lifetime of game time has run out (and at least
// once). Trigger regions, the editor and the flocking AI show themselves with
// it. A singleton in layer 32 of the drawing list; owns its shapes and classes.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "Rendering/CPrimitiveClass.h"
#include "Rendering/IDrawable.h"
#include "Utils/CSingleton.h"

#include <SFML/Graphics/Shape.hpp>
#include <SFML/System/Vector2.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CPrimitivesDrawer : public CSingleton<CPrimitivesDrawer>, public IDrawable, public IFrameListener
{
public:
    static constexpr int kLayer = 32;

    CPrimitivesDrawer();
    ~CPrimitivesDrawer() override;

    void Draw(sf::RenderWindow* window) override;
    void FrameStarted(float step) override;
    // Lifetimes run only while the game is frozen or running.
    bool FramesDuringPause(EPauseVariant variant) override { return variant == EPV_FROZEN; }

    // A name not met before makes a new class (black, 0.5 s).
    CPrimitiveClass* GetClass(const std::string& name);

    // Map units; a negative lifetime means the class's.
    void DrawCircle(const CPrimitiveClass* cls, const sf::Vector2<float>& centre, float radius, float lifetime);
    void DrawRect(const CPrimitiveClass* cls, const sf::Vector2<float>& corner1, const sf::Vector2<float>& corner2,
                  float lifetime);
    void DrawLine(const CPrimitiveClass* cls, const sf::Vector2<float>& from, const sf::Vector2<float>& to,
                  float lifetime);
    void DrawCircle(const sf::Vector2<float>& centre, float radius, float lifetime);
    void DrawRect(const sf::Vector2<float>& corner1, const sf::Vector2<float>& corner2, float lifetime);
    void DrawLine(const sf::Vector2<float>& from, const sf::Vector2<float>& to, float lifetime);

    size_t GetShapeCount() const { return mShapes.size(); }

private:
    struct SShape
    {
        std::unique_ptr<sf::Shape> mShape;  // world pixels
        float mLifetime;                    // seconds still left
    };

    void Add(const CPrimitiveClass* cls, sf::Shape* shape, float lifetime);
    void MakeClass(const std::string& name, const sf::Color& color);

    std::vector<SShape> mShapes;
    std::map<std::string, std::unique_ptr<CPrimitiveClass>> mClasses;
    CPrimitiveClass* mDefaultClass;
    CListenerRegistration mListening;
};

// The sprite of world and screen sprites: one textured quad of an image's
// sub-rectangle, with position, centre, scale, rotation, colour and a
// horizontal flip. Angles turn counter-clockwise on screen, as everywhere in
// the game; the conversion to the window library's clockwise angles is here.
// The image is the cache's; the sprite does not own it, and one the cache has
// dropped reads as none, so the sprite then draws as an image-less one.
#pragma once

#include "ResourceManager/CImage.h"
#include "Utils/Memory/CSafePtr.h"
#include "Utils/Rect.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Transformable.hpp>

class CQMSprite : public sf::Drawable, private sf::Transformable
{
public:
    CQMSprite();
    ~CQMSprite() override {}

    // The first image given also makes the sub-rectangle the whole image.
    void SetImage(const System::Resource::CImage* image);
    const System::Resource::CImage* GetImage() const { return mImage; }
    // Image pixels (left, top, right, bottom).
    void SetSubRect(const IntRect& rect) { mSubRect = rect; }
    const IntRect& GetSubRect() const { return mSubRect; }

    void SetPosition(float x, float y) { setPosition(x, y); }
    void SetPosition(const sf::Vector2f& position) { setPosition(position); }
    sf::Vector2f GetPosition() const { return getPosition(); }
    // The origin, in unscaled sub-rectangle pixels.
    void SetCenter(float x, float y) { setOrigin(x, y); }
    sf::Vector2f GetCenter() const { return getOrigin(); }
    void SetScale(float x, float y) { setScale(x, y); }
    sf::Vector2f GetScale() const { return getScale(); }
    // Scales the sub-rectangle to that many pixels.
    void Resize(float width, float height);
    sf::Vector2f GetSize() const;
    // The quad's bounding box after position, centre, scale and rotation.
    sf::FloatRect GetBounds() const;
    // Degrees, counter-clockwise; answered within [0, 360).
    void SetRotation(float degrees);
    float GetRotation() const { return mRotation; }
    void SetColor(const sf::Color& color) { mColor = color; }
    const sf::Color& GetColor() const { return mColor; }
    void FlipX(bool flipped) { mFlipped = flipped; }
    bool IsFlippedX() const { return mFlipped; }

private:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

    Memory::CSafePtr<System::Resource::CImage> mImage;
    IntRect mSubRect;
    sf::Color mColor;
    float mRotation;
    bool mFlipped;
};

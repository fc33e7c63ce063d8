// A world sprite: a static image (whole, an atlas part or a sub-rectangle) or
// a running animation, drawn under the camera's view. Positions are map units
// in and world pixels out; at scale 1 it spans one map unit (64 pixels). Made
// and ended by the drawing list; owns its sprite and its animation state.
#pragma once

#include "Rendering/GLClipping.h"
#include "Rendering/IDrawable.h"
#include "Utils/Rect.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <memory>
#include <string>

class CQMSprite;
struct SAnimation;
struct SAnimationState;
namespace System {
namespace Resource {
class CImage;
struct CImagePart;
}  // namespace Resource
}  // namespace System

class CDisplayable : public IDrawable
{
public:
    CDisplayable();
    ~CDisplayable() override;

    void Draw(sf::RenderWindow* window) override;

    void SetPosition(float x, float y);
    void SetPosition(const sf::Vector2f& position) { SetPosition(position.x, position.y); }
    // World pixels.
    sf::Vector2f GetPosition() const;
    void SetScale(float sx, float sy);
    void SetScale(const sf::Vector2f& scale) { SetScale(scale.x, scale.y); }
    void SetScale(float s) { SetScale(s, s); }
    const sf::Vector2f& GetScale() const { return mScale; }
    // Degrees, counter-clockwise.
    void SetRotation(float degrees);
    float GetRotation() const;
    void SetColor(const sf::Color& color);
    // Components in 0..1.
    void SetColor(float r, float g, float b, float a);
    void GetColor(float* r, float* g, float* b, float* a) const;
    void SetSubRect(const IntRect& rect);
    void SetSubRect(int left, int top, int right, int bottom) { SetSubRect(IntRect{left, top, right, bottom}); }

    // A negative index is the whole image; the inset shrinks every side.
    void SetStaticImage(System::Resource::CImage* image, int index, float inset);
    void SetStaticImage(const std::string& name, int index, float inset);
    void SetStaticImageFromAtlas(System::Resource::CImagePart* part);
    void SetStaticImageFromAtlas(const std::string& name, int index);
    void SetAnimation(SAnimation* animation);
    // Nothing when the name is the last one given, even if a static image
    // has replaced that animation since.
    void SetAnimation(const std::string& name);

    // Window pixels from the top left; once set, clipping stays on.
    void SetClipRect(int left, int top, int right, int bottom);
    void SetClipRect(const Rect<float>& rect);
    void SetClipPlane(double a, double b, double c, double d);

    // The scene index's culling switch, apart from the visible flag.
    void SetCanDraw(bool canDraw) { mCanDraw = canDraw; }
    bool GetCanDraw() const { return mCanDraw; }
    CQMSprite* GetSFSprite() { return mSprite.get(); }
    SAnimationState* GetAnimationState() { return mAnimationState; }
    const std::string& GetImageName() const { return mImageName; }

private:
    void DropAnimationState();
    void ShowRect(System::Resource::CImage* image, const IntRect& rect);
    void ApplyAnimationFrame();

    std::unique_ptr<CQMSprite> mSprite;
    SAnimationState* mAnimationState;
    std::string mAnimationName;
    std::string mImageName;
    sf::Vector2f mScale;
    bool mCanDraw;
    bool mClipPlaneOn;
    bool mScissorOn;
    double mClipPlane[4];
    SScissorBox mScissor;
};

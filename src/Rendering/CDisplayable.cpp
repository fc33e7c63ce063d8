/*
 * Feeds one sprite from either a still image or an animation state and draws it. The setters turn
 * map units into pixels and write straight to the sprite. Setting a static image gives up the
 * animation state; while there is one, Draw first writes the current frame's image, rectangle,
 * centre, size and flip over the sprite. The animation manager makes and destroys the states, so
 * they go back to it instead of being deleted here.
 */
#include "Rendering/CDisplayable.h"
#include "Rendering/MapUnits.h"

#include "Rendering/Animations/CAnimationManager.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CImagePart.h"
#include "ResourceManager/CResourceManager.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdint>
#include <cstdio>

namespace {


// Cuts off the fraction, so 0.5 becomes 127. The component must lie in 0..1 to fit the byte.
sf::Uint8 ColorByte(float component)
{
    return static_cast<sf::Uint8>(static_cast<int>(component * 255.0f));
}

}  // namespace

CDisplayable::CDisplayable()
    : mSprite(new CQMSprite()),
      mAnimationState(nullptr),
      mScale(1.0f, 1.0f),
      mCanDraw(true),
      mClipPlaneOn(false),
      mScissorOn(false),
      mClipPlane{0.0, 0.0, 0.0, 0.0}
{
    // One map unit square, with the centre at half of it, so that the position means the sprite's
    // middle.
    mSprite->Resize(kPixelsPerUnit, kPixelsPerUnit);
    mSprite->SetCenter(32.0f, 32.0f);
}

// The manager must still exist if a state is held.
CDisplayable::~CDisplayable()
{
    DropAnimationState();
}

void CDisplayable::SetPosition(float x, float y)
{
    mSprite->SetPosition(x * kPixelsPerUnit, y * kPixelsPerUnit);
}

sf::Vector2f CDisplayable::GetPosition() const
{
    return mSprite->GetPosition();
}

// The resize serves a static image at once; an animation frame reads mScale again at the next
// draw.
void CDisplayable::SetScale(float sx, float sy)
{
    mScale = sf::Vector2f(sx, sy);
    mSprite->Resize(kPixelsPerUnit * sx, kPixelsPerUnit * sy);
}

void CDisplayable::SetRotation(float degrees)
{
    mSprite->SetRotation(degrees);
}

float CDisplayable::GetRotation() const
{
    return mSprite->GetRotation();
}

void CDisplayable::SetColor(const sf::Color& color)
{
    mSprite->SetColor(color);
}

void CDisplayable::SetColor(float r, float g, float b, float a)
{
    mSprite->SetColor(sf::Color(ColorByte(r), ColorByte(g), ColorByte(b), ColorByte(a)));
}

void CDisplayable::GetColor(float* r, float* g, float* b, float* a) const
{
    const sf::Color& color = mSprite->GetColor();
    *r = color.r / 255.0f;
    *g = color.g / 255.0f;
    *b = color.b / 255.0f;
    *a = color.a / 255.0f;
}

// The rectangle chooses the picture, not the drawn size: one of 32 by 128 pixels gets the centre
// (16, 64) and is still stretched to 64 by 64 at scale 1.
void CDisplayable::SetSubRect(const IntRect& rect)
{
    mSprite->SetSubRect(rect);
    mSprite->SetCenter((rect.right - rect.left) / 2.0f, (rect.bottom - rect.top) / 2.0f);
    mSprite->Resize(kPixelsPerUnit * mScale.x, kPixelsPerUnit * mScale.y);
}

void CDisplayable::DropAnimationState()
{
    if (!mAnimationState)
        return;
    CAnimationManager::GetSingleton()->DestroyAnimationState(mAnimationState);
    mAnimationState = nullptr;
}

void CDisplayable::ShowRect(System::Resource::CImage* image, const IntRect& rect)
{
    mSprite->SetImage(image);
    SetSubRect(rect);
}

// With a null image the animation is gone and the flip is cleared, but the sprite keeps its former
// picture.
void CDisplayable::SetStaticImage(System::Resource::CImage* image, int index, float inset)
{
    DropAnimationState();
    mSprite->FlipX(false);
    if (!image)
        return;
    // The inset is cut to whole pixels: 1.5 turns (0, 0, 64, 64) into (1, 1, 63, 63).
    const int i = static_cast<int>(inset);
    IntRect rect = image->GetRect(index);
    rect = IntRect{rect.left + i, rect.top + i, rect.right - i, rect.bottom - i};
    ShowRect(image, rect);
}

void CDisplayable::SetStaticImage(const std::string& name, int index, float inset)
{
    System::Resource::CResourceManager* cache = System::Resource::CResourceManager::GetSingleton();
    // An image refused before was named then; not again at every call.
    const bool refused = cache->IsRefusedImage(name);
    System::Resource::CImage* image = cache->GetImage(name);
    if (image)
        mImageName = name;
    else if (!refused)
        fprintf(stderr, "warning: CDisplayable::SetStaticImage: unable to obtain image `%s'\n", name.c_str());
    SetStaticImage(image, index, inset);
}

void CDisplayable::SetStaticImageFromAtlas(System::Resource::CImagePart* part)
{
    DropAnimationState();
    mSprite->FlipX(false);
    if (part && part->mImage)
        ShowRect(part->mImage, part->mRect);
}

void CDisplayable::SetStaticImageFromAtlas(const std::string& name, int index)
{
    System::Resource::CImagePart part = System::Resource::CResourceManager::GetSingleton()->GetImagePart(name, index);
    // Returning here leaves a running animation in place, whereas SetStaticImage by name drops it
    // even when the image is missing.
    if (!part.mImage) {
        fprintf(stderr, "warning: CDisplayable::SetStaticImage: unable to obtain image from atlas `%s'\n",
                name.c_str());
        return;
    }
    // The part lives only for this call; its image pointer and rectangle are read before it goes.
    SetStaticImageFromAtlas(&part);
}

void CDisplayable::SetAnimation(SAnimation* animation)
{
    // Setting the animation that is already running does not restart it. The test looks at the
    // live state, not the name, so the same animation starts afresh after a static image.
    if (!animation || (mAnimationState && mAnimationState->animation == animation))
        return;
    mAnimationName = animation->name;
    DropAnimationState();
    mAnimationState = CAnimationManager::GetSingleton()->CreateAnimationState(animation);
    if (!mAnimationState)
        fprintf(stderr, "warning: CDrawable::SetAnimation: unable to obtain animation '%s'\n", mAnimationName.c_str());
}

void CDisplayable::SetAnimation(const std::string& name)
{
    if (name == mAnimationName)
        return;
    // Stored before the lookup, so a name that fails is neither tried nor reported again until
    // another one has been given.
    mAnimationName = name;
    DropAnimationState();
    mAnimationState = CAnimationManager::GetSingleton()->CreateAnimationState(name);
    if (!mAnimationState)
        fprintf(stderr, "warning: CDisplayable::SetAnimation: unable to obtain animation `%s'\n", name.c_str());
}

void CDisplayable::SetClipRect(int left, int top, int right, int bottom)
{
    mScissorOn = true;
    mScissor = ScissorBoxFromClipRect(left, top, right, bottom);
}

void CDisplayable::SetClipRect(const Rect<float>& rect)
{
    SetClipRect(static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
                static_cast<int>(rect.bottom));
}

void CDisplayable::SetClipPlane(double a, double b, double c, double d)
{
    mClipPlaneOn = true;
    mClipPlane[0] = a;
    mClipPlane[1] = b;
    mClipPlane[2] = c;
    mClipPlane[3] = d;
}

// Needs a state; Draw tests for it. The frame is applied anew at every draw, which is how changes
// of time, scale and frame reach the sprite.
void CDisplayable::ApplyAnimationFrame()
{
    const SAnimationFrame& frame = mAnimationState->GetCurrentFrame();
    System::Resource::CResourceManager* cache = System::Resource::CResourceManager::GetSingleton();
    // Asked before the fetch, as in SetStaticImage, so that a missing image is not reported at
    // every draw.
    const bool refused = cache->IsRefusedImage(frame.image);
    System::Resource::CImage* image = cache->GetImage(frame.image);
    if (!image) {
        if (!refused)
            fprintf(stderr, "warning: CDisplayable::Draw: animation: unable to obtain image `%s'\n",
                    frame.image.c_str());
        // The sprite keeps the image and size it had.
        return;
    }
    IntRect rect = frame.rect;
    if (rect == IntRect())
        rect = IntRect{0, 0, static_cast<int>(image->getSize().x), static_cast<int>(image->getSize().y)};
    mSprite->SetImage(image);
    mSprite->SetSubRect(rect);
    if (frame.center.x != 0.0f || frame.center.y != 0.0f) {
        // Drawn at its pixel size at scale 1, or at the frame's own size factor.
        sf::Vector2f scale = mScale;
        if (frame.size.x != 0 || frame.size.y != 0) {
            // At scale 1, a size of (128, 64) draws a 40 by 30 rectangle as 80 by 30. A size with
            // just one side set makes the other side 0.
            scale.x *= frame.size.x / kPixelsPerUnit;
            scale.y *= frame.size.y / kPixelsPerUnit;
        }
        mSprite->SetCenter(frame.center.x, frame.center.y);
        mSprite->Resize((rect.right - rect.left) * scale.x, (rect.bottom - rect.top) * scale.y);
    } else {
        // Without a centre the frame is fitted to one map unit like a static image, whatever its
        // pixel size.
        mSprite->SetCenter((rect.right - rect.left) / 2.0f, (rect.bottom - rect.top) / 2.0f);
        mSprite->Resize(kPixelsPerUnit * mScale.x, kPixelsPerUnit * mScale.y);
    }
    mSprite->FlipX(frame.flip);
}

void CDisplayable::Draw(sf::RenderWindow* window)
{
    if (!mCanDraw || !window)
        return;
    if (mAnimationState)
        ApplyAnimationFrame();
    // Begin and end must stay paired around the draw, so that this sprite's limits do not reach
    // the next one. Null stands for a limit that is off.
    BeginClipping(*window, mClipPlaneOn ? mClipPlane : nullptr, mScissorOn ? &mScissor : nullptr);
    window->draw(*mSprite);
    EndClipping();
}

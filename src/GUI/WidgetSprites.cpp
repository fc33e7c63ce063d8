/*
 * Makes, fills, lays out and ends the HUD sprites that widgets hold by pointer. SetSpriteImage can
 * start from a null pointer and fills it in, and the two place functions then set visibility,
 * position, size and clip. DestroyWidgetDrawable cannot clear the caller's pointer, which must not
 * be used again afterwards.
 */
#include "GUI/WidgetSprites.h"

#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"

namespace GUI {

void SetSpriteImage(CHudSprite*& sprite, int layer, const std::string& path)
{
    // The layer counts only when the sprite is made; a later call with another layer does not move
    // it.
    if (!sprite)
        sprite = CDrawableManager::GetSingleton()->CreateHudSprite(layer);
    if (!sprite)
        return;
    if (System::Resource::CImage* image = System::Resource::CResourceManager::GetSingleton()->GetImage(path))
        sprite->GetSFSprite()->SetImage(image);
}

void PlaceSprite(CHudSprite* sprite, bool visible, const sf::Vector2f& position, const sf::Vector2f& size,
                 const Rect<float>& clip)
{
    if (!sprite)
        return;
    CQMSprite* picture = sprite->GetSFSprite();
    sprite->mVisible = visible && picture->GetImage();
    if (!sprite->mVisible)
        return;
    picture->SetPosition(position);
    picture->Resize(size.x, size.y);
    sprite->SetClipRect(clip);
}

void PlaceIcon(CHudSprite* icon, bool visible, const sf::Vector2f& position, const sf::Vector2f& size,
               const Rect<float>& clip)
{
    if (!icon)
        return;
    icon->mVisible = visible;
    CQMSprite* picture = icon->GetSFSprite();
    const System::Resource::CImage* image = picture->GetImage();
    if (!visible || !image)
        return;
    // The centre is in image pixels, the position on screen: a rectangle at (100, 50) sized 40 by
    // 40 puts the icon's centre at (120, 70).
    picture->SetCenter(static_cast<float>(image->getSize().x) * 0.5f, static_cast<float>(image->getSize().y) * 0.5f);
    picture->SetPosition(position + size * 0.5f);
    picture->Resize(size.x, size.y);
    icon->SetClipRect(clip);
}

void DestroyWidgetDrawable(IDrawable* drawable)
{
    if (drawable)
        CDrawableManager::GetSingleton()->DestroyDrawable(drawable);
}

}  // namespace GUI
